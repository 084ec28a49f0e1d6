"""The C interface from Python through ctypes, against the installed library:
a bad date refused with its message, then (in an X server) a pick and a
cancel by real input from outside.
    pick_in_x.py LIBVISMARC_CLIENT [pick|cancel]"""

import ctypes
import sys


class CalendarOptions(ctypes.Structure):
    _fields_ = ([("struct_size", ctypes.c_size_t)] +
                [(name, ctypes.c_int) for name in (
                    "year", "month", "day", "left", "top", "width", "height",
                    "week_column", "today_button", "clock", "date_line")] +
                [("owner_window", ctypes.c_size_t)])


def main():
    lib = ctypes.CDLL(sys.argv[1])
    lib.vismarc_last_error.restype = ctypes.c_char_p
    options = CalendarOptions()
    lib.vismarc_calendar_defaults(ctypes.byref(options), ctypes.sizeof(options))
    options.year, options.month, options.day = 2023, 13, 1
    out = [ctypes.c_int() for _ in range(4)]
    rc = lib.vismarc_pick_date(ctypes.byref(options), *[ctypes.byref(v) for v in out])
    message = lib.vismarc_last_error().decode("utf-8")
    print(f"bad input: {rc} {message}")
    if rc != -1 or not message:
        return 1
    if len(sys.argv) < 3:
        return 0
    options.month, options.day = 4, 5
    options.left, options.top = 400, 400
    rc = lib.vismarc_pick_date(ctypes.byref(options), *[ctypes.byref(v) for v in out])
    year, month, day, week = (v.value for v in out)
    print(f"rc {rc}: {year:04d}-{month:02d}-{day:02d} week {week}")
    if sys.argv[2] == "cancel":
        return 0 if rc == 0 else 1
    return 0 if (rc, year, month, day, week) == (1, 2023, 4, 5, 14) else 1


sys.exit(main())
