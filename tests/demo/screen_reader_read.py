"""Reads the running Tornel through AT-SPI as a screen reader does, acting on
it from outside with xdotool; every wait is bounded. Exits non-zero with what
it found when a check fails.
    screen_reader_read.py TORNEL_PID"""

import datetime
import os
import subprocess
import sys
import time

import pyatspi

failures = []

WEEKDAYS = ["lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado", "domingo"]
MONTHS = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
          "septiembre", "octubre", "noviembre", "diciembre"]
MONTHS_TITLE = [m.capitalize() for m in MONTHS]


def spoken(day):
    """What a day box says: "mi\u00e9rcoles, 5 de abril de 2023"."""
    return f"{WEEKDAYS[day.weekday()]}, {day.day} de {MONTHS[day.month - 1]} de {day.year}"


def report():
    for f in failures:
        print("FAIL:", f)
    sys.exit(1)


def check(what, ok, found=None):
    if not ok:
        failures.append(what if found is None else f"{what}: found {found!r}")


def poll(find, seconds):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def wait_for(what, find, seconds=40):
    found = poll(find, seconds)
    if found is not None:
        return found
    print(f"FAIL: {what} did not appear within {seconds} s")
    if os.environ.get("SCREEN_READER_DUMP"):
        for node in walk(pyatspi.Registry.getDesktop(0)):
            try:
                print(node.getRoleName(), repr(node.name), showing(node),
                      node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            except Exception as e:
                print("?", e)
    sys.exit(1)


def children(node):
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            out.append(child)
    return out


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def the_app(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def window_named(app, name):
    for window in children(app):
        if window.name == name and showing(window):
            return window
    return None


def click(node, left=False):
    """A click at the middle of `node`, or near its left end (a bar with a
    label and a field laid over its middle)."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    at_x = x + min(8, w // 2) if left else x + w // 2
    subprocess.run(["xdotool", "mousemove", str(at_x), str(y + h // 2), "click", "1"],
                   check=True, timeout=10)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, timeout=10)


def main():
    pid = int(sys.argv[1])
    app = wait_for("Tornel on the accessibility bus", lambda: the_app(pid))
    check("the application names itself Tornel", app.name == "Tornel", app.name)

    main_form = wait_for("Tornel's main window", lambda: window_named(app, "Ejemplo Trevalo"))
    buttons = [n for n in walk(main_form) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    salir = [b for b in buttons if b.name == "Salir"]
    check("the main form has a button Salir", len(salir) == 1, [b.name for b in buttons])
    if salir:
        check("Salir is described by its hint", salir[0].description == "Salir del sistema",
              salir[0].description)

    # The bar behind "Fecha" opens the calendar; it shows no text, its program names it.
    bars = [b for b in buttons if b.name == "Elegir una fecha"]
    check("the date bar is named", len(bars) == 1, [b.name for b in buttons])
    if not bars:
        report()
    # A click that lands before the window system has the window in place is
    # lost; a few more, each a while apart, on a busy machine.
    calendar = None
    for _ in range(4):
        click(bars[0], left=True)
        calendar = poll(lambda: window_named(app, "Calendario"), 10)
        if calendar is not None:
            break
    if calendar is None:
        calendar = wait_for("the calendar's window", lambda: window_named(app, "Calendario"), 1)

    # The calendar opens on today's month; each day reads its whole date.
    today = datetime.date.today()
    day_names = [n.name for n in walk(calendar)
                 if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)]
    check("today reads its whole date", spoken(today) in day_names, day_names[:12])
    first = today.replace(day=1)
    check("the 1st reads its whole date", spoken(first) in day_names, day_names[:12])
    for name in ("Mes anterior", "Mes siguiente", "Hoy",
                 f"{MONTHS_TITLE[today.month - 1]} de {today.year}"):
        check(f"a shown button named {name}", name in day_names, day_names[:12])
    today_box = [n for n in walk(calendar) if n.name == spoken(today)]
    if today_box:
        check("today says so", "hoy" in today_box[0].description, today_box[0].description)

    # The state column beyond the window is no part of what a user can reach.
    fields = [n for n in walk(calendar) if n.getRole() == pyatspi.ROLE_TEXT]
    check("the calendar's entry fields exist", len(fields) == 4, len(fields))
    for field in fields:
        check("an entry field outside the window is not showing", not showing(field),
              field.description)
        check("an entry field outside the window is not focusable",
              not field.getState().contains(pyatspi.STATE_FOCUSABLE), field.description)

    key("Escape")
    wait_for("the calendar closing", lambda: None if window_named(app, "Calendario") else True)
    click(salir[0])

    if failures:
        report()
    print(f"screen reader: Tornel, its buttons and the calendar of {spoken(datetime.date.today())} read as expected")


if __name__ == "__main__":
    main()
