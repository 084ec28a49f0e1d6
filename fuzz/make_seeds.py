#!/usr/bin/env python3
"""Writes the seed inputs of the dialog targets into corpus/calendar and
corpus/months (the input format is in README.md). Run it again after changing
that format; the layout seeds are copies of the project's layouts."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

# Steps of fuzz_calendar: (op, arg) pairs, some with more bytes.
CAL_TARGETS = (["Box-PageLeft", "Box-PageRight", "Box-Info", "Box-BTNHOY", "Box-PageUp",
                "Box-PageDown", "Box-InfoAA", "INFO1", "Box-LBLSEM", "HORA", "CAMPO-FECHA"]
               + [f"BoxMeses({i})" for i in range(1, 13)]
               + [f"BOXANNOS({i})" for i in range(1, 13)]
               + [f"Box-F{r}({e})" for r in range(1, 7) for e in range(1, 9)])
MES_TARGETS = (["Box-AALeft", "Box-AARight", "Box-BTNAce", "Box-BTNCan", "Box-AA"]
               + [f"BoxMeses({i})" for i in range(1, 13)])


def block(fecha=b"05042023", dia=b"0", num=b"00", place=(0, 0, 0, 0), switches=b"1111"):
    assert len(fecha) == 8 and len(switches) == 4
    return dia + fecha + num + struct.pack("<4i", *place) + switches


def script(steps, targets, ops, own=None):
    """The bytes of `steps` for a target whose opcodes are `ops` (kind: op) and
    whose pointer steps name one of `targets`; `own` encodes the kinds only
    that target has."""
    out = b""
    for kind, *rest in steps:
        if kind in ("click", "double", "enter", "leave"):
            out += bytes([ops[kind], targets.index(rest[0])])
        elif kind == "key":
            out += bytes([ops[kind], rest[0]])
        elif kind == "mouse":  # 0 down, 1 move, 2 up; buttons; x, y
            how, buttons, x, y = rest
            out += bytes([ops[kind], 0, how | buttons << 2]) + struct.pack("<hh", x, y)
        elif kind == "close":
            out += bytes([ops[kind], 0])
        elif own is not None:
            out += own(kind, rest)
        else:
            raise ValueError(kind)
    return out


CAL_OPS = {"click": 0, "double": 1, "enter": 3, "leave": 4, "key": 5, "mouse": 9, "close": 10}
MES_OPS = {"click": 0, "double": 1, "enter": 2, "leave": 3, "key": 4, "mouse": 5, "close": 6}


def cal_own(kind, rest):
    if kind == "tick":
        return bytes([6, 0])
    if kind == "type":  # field 1 or 2, text of up to 7 printable characters
        text = rest[1].encode()
        return bytes([7, 0, (rest[0] - 1) | len(text) << 1]) + bytes(c - 32 for c in text)
    if kind == "scroll":  # bar 1 or 2, action 0-3 a step, 4 a drag to `to`; release
        bar, action, to, release = rest
        return (bytes([8, 0, (bar - 1) | action << 1 | (0x80 if release else 0)])
                + struct.pack("<H", to))
    raise ValueError(kind)


def cal(*steps):
    return script(steps, CAL_TARGETS, CAL_OPS, cal_own)


def mes(*steps):
    return script(steps, MES_TARGETS, MES_OPS)


CLOCK_FAILS = 1
ACEPTAR = 2

CALENDAR = {
    "esc_at_once": block() + b"\0",
    "demo_call": block(b"22090000", switches=b"1100", place=(700, 100, 300, 300)) + b"\0",
    "month_00": block(b"00002023") + b"\0",
    "years_out_of_range": block(b"15061699", switches=b"2222") + b"\0" + cal(("click", "Box-PageRight")),
    "last_year": block(b"31122300", switches=b"0000") + b"\0" + cal(("click", "Box-PageRight")),
    "blanks_no_clock": block(b"        ", b" ", b"  ", switches=b"    ") + bytes([CLOCK_FAILS]),
    "junk": block(b"\xff:?J\x00\x7f\x80-", b"\xff", b"\x01\x02", (-1, 2147483647, -2147483648, 1),
                  b"\xff\x00:9") + b"\0",
    "pick_after_steps": block() + b"\0" + cal(
        ("enter", "Box-PageRight"), ("click", "Box-PageRight"), ("click", "Box-PageRight"),
        ("leave", "Box-PageRight"), ("click", "Box-PageLeft"), ("enter", "Box-F3(4)"),
        ("click", "Box-F3(4)"), ("double", "Box-F3(4)")),
    "panels_and_pick": block(b"10102010") + b"\0" + cal(
        ("click", "Box-Info"), ("click", "BoxMeses(2)"), ("click", "Box-Info"),
        ("click", "Box-Info"), ("click", "Box-PageUp"), ("click", "Box-PageDown"),
        ("click", "Box-PageDown"), ("enter", "BOXANNOS(5)"), ("click", "BOXANNOS(5)"),
        ("click", "BoxMeses(12)"), ("double", "Box-F5(7)")),
    "today_and_close": block(b"01011999") + b"\0" + cal(
        ("click", "Box-BTNHOY"), ("tick",), ("key", 65), ("close",)),
    "wide_fields_and_bars": block(b"05042023", place=(10, 10, 800, 400)) + b"\0" + cal(
        ("type", 1, "13"), ("type", 1, "7"), ("type", 2, "2299"), ("type", 2, "x"),
        ("scroll", 1, 0, 0, True), ("scroll", 2, 2, 0, False), ("scroll", 2, 4, 350, True),
        ("click", "INFO1"), ("double", "Box-F2(1)")),
    "drag": block(place=(2147483000, 400, 0, 0)) + b"\0" + cal(
        ("mouse", 0, 1, 10, 10), ("mouse", 1, 1, 30, 25), ("mouse", 1, 1, -500, 900),
        ("mouse", 2, 1, 0, 0), ("mouse", 0, 2, 5, 5), ("key", 27)),
    "small_window": block(place=(0, 0, 100, 120), switches=b"1010") + b"\0" + cal(
        ("click", "Box-PageRight"), ("double", "Box-F1(1)"), ("double", "Box-F2(3)")),
}

MONTHS = {
    "cancel_at_once": block(b"00042023") + b"\0",
    "aceptar_at_once": block(b"00042023") + bytes([ACEPTAR]),
    "march_aceptar": block(b"15112023") + bytes([ACEPTAR]) + mes(("click", "BoxMeses(3)")),
    "march_arrows_cancel": block(b"15112023") + b"\0" + mes(
        ("click", "BoxMeses(3)"), ("click", "Box-AARight"), ("click", "Box-AARight")),
    "blanks": block(b"        ") + bytes([ACEPTAR]),
    "no_clock": block(b"01020000") + bytes([CLOCK_FAILS | ACEPTAR]) + mes(("click", "Box-AALeft")),
    "year_9999": block(b"01019999") + bytes([ACEPTAR]) + mes(("click", "Box-AARight")),
    "year_0000_left": block(b"0101 000") + bytes([ACEPTAR]) + mes(("click", "Box-AALeft")),
    "not_a_year": block(b"010120X3") + bytes([ACEPTAR]) + mes(("click", "Box-AARight")),
    "month_13": block(b"01132023") + bytes([ACEPTAR]) + mes(
        ("enter", "BoxMeses(4)"), ("leave", "BoxMeses(4)"), ("click", "BoxMeses(7)")),
    "hover_keys_drag_close": block(b"2806 999", place=(5, 5, 302, 345)) + b"\0" + mes(
        ("enter", "BoxMeses(6)"), ("enter", "BoxMeses(1)"), ("leave", "BoxMeses(1)"),
        ("key", 27), ("key", 13), ("mouse", 0, 1, 3, 3), ("mouse", 1, 1, 40, 40),
        ("mouse", 2, 1, 40, 40), ("double", "BoxMeses(9)"), ("close",)),
    "junk": block(b"\xff\x00:;<=>?", b"7", b"53", (-7, 0, 1, -1), b"\x00\xff  ") + b"\0",
}

for name, seeds in (("calendar", CALENDAR), ("months", MONTHS)):
    folder = HERE / "corpus" / name
    folder.mkdir(parents=True, exist_ok=True)
    for f in folder.iterdir():
        f.unlink()
    for seed, data in seeds.items():
        (folder / seed).write_bytes(data)
