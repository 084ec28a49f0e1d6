"""Works the running Tornel as a blind user's tools do: the keyboard from
outside (xdotool) and AT-SPI's actions, listening to what AT-SPI tells.
Checks, in the mode Tornel was started in ("plain" or "keyboard"), that Tab
reaches the bars and Return opens their dialogs, that an action on a bar
returns before the dialog has run, what is showing and selected in the
dialogs, what the month panel and a month step announce, and what Tornel's
fields hold after a pick. Exits non-zero with what it found when a check fails.
    screen_reader_act.py TORNEL_PID MODE"""

import datetime
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from screen_reader_read import (MONTHS, MONTHS_TITLE, check, children, failures, key, poll,
                                report, showing, spoken, the_app, wait_for, walk, window_named)

heard = []  # (event type, source name, detail1), as AT-SPI delivered them


def listen(event):
    try:
        name = event.source.name
    except Exception:
        name = None
    heard.append((event.type, name, event.detail1))


def pump(seconds=0.0):
    """Lets AT-SPI deliver what it has for us, for at least `seconds`."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= end:
            return
        time.sleep(0.02)


def heard_within(what, seconds=10):
    """Waits until an event matching `what` has been heard."""
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        if any(what(e) for e in heard):
            return True
    return False


def state(node, s):
    return node.getState().contains(s)


def named(root, name, role=None):
    for node in walk(root):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


def inside(point, box):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


def act(node, action):
    """Runs `action` on `node` through AT-SPI; the seconds the call took."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        check(f"{node.name!r} offers {action}", False, names)
        return 0.0
    start = time.monotonic()
    actions.doAction(names.index(action))
    return time.monotonic() - start


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def focused_in(window):
    for node in walk(window):
        if node is not window and state(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def tab_to(window, node, presses=12):
    """Tab until `node` has the focus; False if it never does. After each Tab
    waits for the focus to move (a loaded machine is slow to say so)."""
    before = focused_in(window)
    for _ in range(presses):
        key("Tab")
        end = time.time() + 5
        while time.time() < end:
            now = focused_in(window)
            if now is not None and now.name == node.name:
                return True
            if now is not None and (before is None or now.name != before.name):
                break
            time.sleep(0.05)
        before = focused_in(window)
    return False


def check_sight(window, what):
    """Nothing outside the window is reported showing."""
    box = extents(window)
    outside = []
    for node in walk(window):
        if node is window or not showing(node):
            continue
        x, y, w, h = extents(node)
        if not (x < box[0] + box[2] and box[0] < x + w and y < box[1] + box[3] and box[1] < y + h):
            outside.append((node.name, (x, y, w, h)))
    check(f"{what}: nothing showing lies outside the window", not outside, outside[:4])


def days_of(calendar):
    return {n.name: n for n in walk(calendar)
            if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name and ", " in n.name}


def title(day):
    return f"{MONTHS_TITLE[day.month - 1]} de {day.year}"


def next_month(day):
    return (day.replace(day=28) + datetime.timedelta(days=4)).replace(day=1)


def work_the_calendar(app, mode):
    """The calendar is open on today's month; picks the 12th of the next month."""
    calendar = window_named(app, "Calendario")
    today = datetime.date.today()
    days = days_of(calendar)
    marked = days.get(spoken(today))
    check("today's box is there", marked is not None, sorted(days)[:5])
    if marked is None:
        report()
    check("the marked day is selected", state(marked, pyatspi.STATE_SELECTED))
    others = [n for name, n in days.items() if name != spoken(today)]
    check("no other day is selected", not any(state(n, pyatspi.STATE_SELECTED) for n in others),
          [n.name for n in others if state(n, pyatspi.STATE_SELECTED)])
    if mode == "keyboard":
        check("the focus opens on the marked day", state(marked, pyatspi.STATE_FOCUSED))
    check_sight(calendar, "the calendar at its open")

    # The title labels and controls the grid of days.
    heading = named(calendar, title(today))
    check("the title is there", heading is not None)
    if heading is not None:
        relations = {r.getRelationType(): [r.getTarget(i) for i in range(r.getNTargets())]
                     for r in heading.getRelationSet()}
        for kind in (pyatspi.RELATION_LABEL_FOR, pyatspi.RELATION_CONTROLLER_FOR):
            targets = relations.get(kind, [])
            check(f"the title is {kind} the grid",
                  len(targets) == 1 and any(c.name == marked.name for c in children(targets[0])),
                  [t.name for t in targets])

    # A month step tells the new title (and, in keyboard mode, moves the focus
    # onto the same day of the new month, which is then named anew or focused).
    step_to = next_month(today)
    heard.clear()
    if mode == "keyboard":
        key("Next")
    else:
        act(named(calendar, "Mes siguiente"), "Press")
    check("a month step tells the new title",
          heard_within(lambda e: e[0].startswith("object:property-change:accessible-name")
                       and e[1] == title(step_to)), heard[:8])
    if mode == "keyboard":
        day = min(today.day, (next_month(step_to) - datetime.timedelta(days=1)).day)
        now = step_to.replace(day=day)
        told = heard_within(lambda e: e[1] == spoken(now) and (
            e[0].startswith("object:property-change:accessible-name")
            or e[0] == "object:state-changed:focused" and e[2] == 1))
        check("the focused day of the new month is told", told,
              [e for e in heard if e[1] and ", " in e[1]][:6])

    # The month panel: its buttons show and are told so, the days it covers
    # are neither showing nor found beneath it.
    heading = named(calendar, title(step_to))
    heard.clear()
    act(heading, "Press")
    panel_buttons = poll(lambda: [n for n in walk(calendar) if n.name in MONTHS and showing(n)]
                         or None, 10) or []
    check("the month panel shows twelve buttons", len(panel_buttons) == 12, len(panel_buttons))
    shown_told = heard_within(lambda e: e[0] == "object:state-changed:showing" and e[2] == 1
                              and e[1] in MONTHS)
    check("the month panel's buttons are told showing", shown_told,
          [e for e in heard if e[0] == "object:state-changed:showing"][:6])
    panel = panel_buttons[0].parent if panel_buttons else None
    if panel is not None:
        over = extents(panel)
        covered = [n for n in days_of(calendar).values() if inside(centre(n), over)]
        check("the panel covers days", len(covered) > 0)
        check("no covered day is showing", not any(showing(n) for n in covered),
              [n.name for n in covered if showing(n)][:3])
        for n in covered[:3]:
            x, y = centre(n)
            hit = calendar
            for _ in range(6):  # down to what is drawn on top there
                deeper = hit.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
                if deeper is None:
                    break
                hit = deeper
            check("hit-testing over a covered day finds the panel's button",
                  hit is not None and hit.name in MONTHS, hit.name if hit else None)
        check_sight(calendar, "the month panel shown")
        june = named(panel, MONTHS[step_to.month - 1])
        check("the month on display is selected on the panel",
              june is not None and state(june, pyatspi.STATE_SELECTED))
        heard.clear()
        act(june, "Press")
        check("the panel's buttons are told hidden",
              heard_within(lambda e: e[0] == "object:state-changed:showing" and e[2] == 0
                           and e[1] in MONTHS))

    # The pick: the 12th of the month on display.
    pick = step_to.replace(day=12)
    box = poll(lambda: days_of(calendar).get(spoken(pick)), 10)
    if box is None:
        check("the 12th is there", False)
        report()
    if mode == "keyboard":
        key("Home")  # the 1st, then on to the 12th
        for _ in range(11):
            key("Right")
        check("the focus is on the 12th",
              poll(lambda: True if state(box, pyatspi.STATE_FOCUSED) else None, 5))
        key("Return")
    else:
        seconds = act(box, "Elegir")
        check("Elegir returns before the dialog ends", seconds < 0.1, seconds)
    wait_for("the calendar closing", lambda: None if window_named(app, "Calendario") else True, 20)
    return pick


def iso_week(day):
    return day.isocalendar()[1]


def main():
    pid, mode = int(sys.argv[1]), sys.argv[2]
    pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing",
                                           "object:state-changed:focused",
                                           "object:property-change:accessible-name")
    app = wait_for("Tornel on the accessibility bus", lambda: the_app(pid))
    main_form = wait_for("Tornel's main window", lambda: window_named(app, "Ejemplo Trevalo"))
    pump(0.5)
    bar = named(main_form, "Elegir una fecha")
    month_bar = named(main_form, "Elegir mes y a\u00f1o")
    fecha = named(main_form, "Fecha", pyatspi.ROLE_TEXT)
    semana = named(main_form, "Nro de Semana", pyatspi.ROLE_TEXT)
    mes = named(main_form, "Mes/A\u00f1o", pyatspi.ROLE_TEXT)
    check("the bars and fields are there", None not in (bar, month_bar, fecha, semana, mes))
    if failures:
        report()

    # Tab reaches the date bar; Return opens the calendar.
    x, y, w, h = extents(main_form)
    subprocess.run(["xdotool", "mousemove", str(x + w - 4), str(y + h - 4)], check=True, timeout=10)
    check(f"Tab reaches the date bar ({mode})", tab_to(main_form, bar))
    key("Return")
    wait_for("the calendar opened by Return", lambda: window_named(app, "Calendario"), 20)
    pump(0.3)
    picked = work_the_calendar(app, mode)
    want = picked.strftime("%d/%m/%Y")
    check("the date field holds the date picked",
          poll(lambda: True if text_of(fecha) == want else None, 10), text_of(fecha))
    check("the week field holds its week", text_of(semana).strip() == str(iso_week(picked)),
          text_of(semana))

    # Tab reaches the month bar too; an action on it returns at once, and the
    # month picker runs from the event loop afterwards.
    main_form = wait_for("Tornel's main window again", lambda: window_named(app, "Ejemplo Trevalo"))
    check(f"Tab reaches the month bar ({mode})", tab_to(main_form, month_bar))
    seconds = act(month_bar, "Press")
    check("Press on the month bar returns within 100 ms", seconds < 0.1, seconds)
    meses = wait_for("the month picker", lambda: window_named(app, "Meses"), 20)
    april = poll(lambda: named(meses, "abril"), 10)
    check("the chosen month is selected", april is not None and state(april, pyatspi.STATE_SELECTED))
    others = [n for n in walk(meses) if n.name in MONTHS and n.name != "abril"]
    check("no other month is selected", not any(state(n, pyatspi.STATE_SELECTED) for n in others))
    check_sight(meses, "the month picker")
    act(named(meses, "agosto"), "Press")
    act(named(meses, "Aceptar"), "Press")
    wait_for("the month picker closing", lambda: None if window_named(app, "Meses") else True, 20)
    check("the month field holds the month chosen",
          poll(lambda: True if text_of(mes).startswith("08/2023") else None, 10), text_of(mes))

    key("Escape")
    if failures:
        report()
    print(f"screen reader ({mode}): Tab and Return, actions, showing, selected states, "
          f"the month panel's and a month step's events and the fields read as expected")


if __name__ == "__main__":
    main()
