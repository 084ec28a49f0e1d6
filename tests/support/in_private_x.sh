#!/usr/bin/env bash
# Runs a command against a private X server of its own: Xvfb on the display it
# picks itself (-displayfd), no TCP, the xcb platform. Skips (77) without Xvfb.
#   in_private_x.sh COMMAND [ARGS...]
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: no Xvfb (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "$@"
