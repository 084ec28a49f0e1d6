"""Listens on the accessibility bus, as a screen reader does, for a window's
activation and for the focus of a control in it. Exits 0 once both are heard;
1, saying what was heard, when either is missing after SECONDS, or when either
came before the file GO existed (the program's bridge was not late then, and
the test would prove nothing). Touches READY once it listens.
    late_bridge_listen.py READY GO WINDOW FOCUS SECONDS
FOCUS "@today" is today's day box ("viernes, 1 de enero de 2027"), or
tomorrow's when midnight passes."""

import datetime
import os
import sys
import time

import pyatspi
from gi.repository import GLib

from screen_reader_read import spoken

heard = []  # (seconds since the start, after GO, event type, source name, detail1)


def main():
    ready, go, window, focus, seconds = sys.argv[1:6]
    today = datetime.date.today()
    focus_names = ({spoken(today), spoken(today + datetime.timedelta(days=1))}
                   if focus == "@today" else {focus})
    start = time.monotonic()

    def listen(event):
        try:
            name = event.source.name
        except Exception:
            name = None
        heard.append((round(time.monotonic() - start, 2), os.path.exists(go), event.type, name,
                      event.detail1))

    pyatspi.Registry.registerEventListener(listen, "window:activate",
                                           "object:state-changed:focused", "focus:")
    open(ready, "w").close()

    def activated(e):
        return e[2] == "window:activate" and e[3] == window

    def focused(e):
        return e[3] in focus_names and (e[2] == "focus:" or
                                        e[2] == "object:state-changed:focused" and e[4] == 1)

    context = GLib.MainContext.default()
    end = time.monotonic() + float(seconds)
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if any(activated(e) for e in heard) and any(focused(e) for e in heard):
            break
        time.sleep(0.05)
    ours = [e for e in heard if activated(e) or focused(e)]
    early = [e for e in ours if not e[1]]
    if early:
        print(f"FAIL: told before the bridge was to connect, so not late: {early[:4]}")
        return 1
    if not any(activated(e) for e in ours):
        print(f"FAIL: {window!r} was never told active; heard {heard[:8]}")
        return 1
    if not any(focused(e) for e in ours):
        print(f"FAIL: the focus on {sorted(focus_names)} was never told; heard {heard[:8]}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
