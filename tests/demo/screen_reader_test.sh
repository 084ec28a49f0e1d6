#!/usr/bin/env bash
# Tornel read as a screen reader reads it: in a private X server, on a private
# D-Bus session bus with the accessibility bus started, the calendar opened by
# real input from outside, the tree read through AT-SPI (screen_reader_read.py),
# then Tornel worked by Tab, Return and AT-SPI's actions in both modes, what
# AT-SPI tells listened to (screen_reader_act.py).
# Skips (exit 77) with the reason when a piece of that is missing here.
#   screen_reader_test.sh TORNEL
set -u
tornel=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIP: $1 (the set-up installs xvfb, dbus, at-spi2-core, python3-pyatspi, xdotool)"
  exit 77
}

if [ "${2:-}" != "--on-private-bus" ]; then
  for tool in Xvfb dbus-run-session xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
  done
  [ -x "$launcher" ] || skip "no $launcher"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi for /usr/bin/python3"
  # A bus of our own, which ends with the test.
  exec timeout 200 dbus-run-session -- bash "$0" "$tornel" --on-private-bus
fi

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "D-Bus could not start a session bus"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display and writes its number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
# Tornel finds the accessibility bus when it starts, or never: wait for it.
bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1
}
for _ in $(seq 100); do bus_up && break; sleep 0.05; done
bus_up || skip "the accessibility bus did not start"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Tornel started with `options`, then `script` (a Python file here) run with
# its process id and `args`; the first failure ends the test with Tornel's output.
with_tornel() {
  local options=$1 script=$2
  shift 2
  # shellcheck disable=SC2086  # the options are words
  (cd "$work" && exec "$tornel" $options >"$work/tornel.log" 2>&1) &
  local tornel_pid=$!
  pids+=("$tornel_pid")
  /usr/bin/python3 -B "$here/$script" "$tornel_pid" "$@"
  local status=$?
  if [ "$status" -eq 0 ]; then
    # Each script ends Tornel; one that does not is stopped before the next.
    for _ in $(seq 100); do kill -0 "$tornel_pid" 2>/dev/null || break; sleep 0.05; done
    kill "$tornel_pid" 2>/dev/null
    wait "$tornel_pid" 2>/dev/null
    return 0
  fi
  echo "--- Tornel's output"
  cat "$work/tornel.log"
  exit "$status"
}

with_tornel "" screen_reader_read.py
with_tornel "" screen_reader_act.py plain
with_tornel --keyboard screen_reader_act.py keyboard
