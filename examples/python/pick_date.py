"""Vismarc's calendar from Python through ctypes: opens it on today and
prints the day picked.

    python3 pick_date.py [LIBRARY]

LIBRARY is the client library, by default libvismarc_client.so.0.1 as the
system finds it (set LD_LIBRARY_PATH for an install outside its folders)."""

import ctypes
import sys

PICKED, CANCELLED = 1, 0  # VISMARC_PICKED, VISMARC_CANCELLED; below 0, an error


class CalendarOptions(ctypes.Structure):
    """vismarc_calendar_options of <vismarc/vismarc.h>, member for member."""
    _fields_ = ([("struct_size", ctypes.c_size_t)] +
                [(name, ctypes.c_int) for name in (
                    "year", "month", "day", "left", "top", "width", "height",
                    "week_column", "today_button", "clock", "date_line")] +
                [("owner_window", ctypes.c_size_t),  # a uintptr_t
                 ("keyboard", ctypes.c_int), ("reserved", ctypes.c_int)])


def load(path):
    lib = ctypes.CDLL(path)
    lib.vismarc_calendar_defaults.argtypes = [ctypes.POINTER(CalendarOptions), ctypes.c_size_t]
    lib.vismarc_calendar_defaults.restype = ctypes.c_int
    lib.vismarc_pick_date.argtypes = ([ctypes.POINTER(CalendarOptions)] +
                                      [ctypes.POINTER(ctypes.c_int)] * 4)
    lib.vismarc_pick_date.restype = ctypes.c_int
    lib.vismarc_last_error.restype = ctypes.c_char_p
    return lib


def main():
    lib = load(sys.argv[1] if len(sys.argv) > 1 else "libvismarc_client.so.0.1")
    options = CalendarOptions()
    # Always prepare the options with their defaults function and their size.
    lib.vismarc_calendar_defaults(ctypes.byref(options), ctypes.sizeof(options))
    options.clock = 1  # a running clock in the corner
    year, month, day, week = (ctypes.c_int() for _ in range(4))
    rc = lib.vismarc_pick_date(ctypes.byref(options), ctypes.byref(year), ctypes.byref(month),
                               ctypes.byref(day), ctypes.byref(week))
    if rc < 0:
        print("calendar:", lib.vismarc_last_error().decode("utf-8"), file=sys.stderr)
        return 1
    if rc == PICKED:
        print(f"date {year.value:04d}-{month.value:02d}-{day.value:02d}, week {week.value}")
    else:
        print("date cancelled")
    return 0


if __name__ == "__main__":
    sys.exit(main())
