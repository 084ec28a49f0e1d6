#!/usr/bin/env bash
# A program whose accessibility bridge connects only after its first window is
# up and active (late_bridge.sh) is still heard, as a screen reader hears it
# on AT-SPI: the window told active and its focused control told focused, in
# Tornel (its main window and date field) and in a dialog that another
# process opens at once (the calendar, its focus on today in keyboard mode,
# the typed APIs' default): Python through the C interface (ctypes), and a Qt
# application of its own over its window through the Qt header.
# Skips (exit 77) with the reason when a piece of that is missing here.
# SANITIZED: the libraries carry the sanitizers' runtime, which must then come
# first into Python, whose own leaks at exit are not ours.
#   late_bridge_test.sh TORNEL CLIENT_LIBRARY QT_PICK_AT_START [SANITIZED]
set -u
tornel=$(realpath "$1")
client=$(realpath "$2")
qt_pick=$(realpath "$3")
sanitized=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIP: $1 (the set-up installs xvfb, dbus, at-spi2-core, python3-pyatspi, xdotool, x11-utils)"
  exit 77
}

if [ -z "${LATE_BRIDGE_ON_PRIVATE_BUS:-}" ]; then
  for tool in Xvfb dbus-run-session dbus-daemon xdotool xprop timeout; do
    command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
  done
  [ -x "$launcher" ] || skip "no $launcher"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi for /usr/bin/python3"
  LATE_BRIDGE_ON_PRIVATE_BUS=1 exec timeout -k 5 150 dbus-run-session -- bash "$0" "$@"
fi

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "D-Bus could not start a session bus"
work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 </dev/null &
pids+=($!)
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# The accessibility bus's socket goes into the test's own folder.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 </dev/null &
pids+=($!)
a11y_address() {
  dbus-send --session --print-reply=literal --reply-timeout=2000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '
}
address=""
for _ in $(seq 200); do address=$(a11y_address) && [ -n "$address" ] && break; sleep 0.05; done
[ -n "$address" ] || skip "the accessibility bus did not start"

# shellcheck source=late_bridge.sh
. "$here/late_bridge.sh"
late_bridge_start || { echo "FAIL: no session bus for the program"; exit 1; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# heard_late WINDOW FOCUS PROGRAM...: PROGRAM, started on the late bus, is
# heard once its bridge connects.
heard_late() {
  local window=$1 focus=$2 listener program status
  shift 2
  rm -f "$work/ready" "$work/go"
  /usr/bin/python3 -B "$here/late_bridge_listen.py" "$work/ready" "$work/go" "$window" "$focus" 30 \
    >"$work/listen.log" 2>&1 &
  listener=$!
  pids+=("$listener")
  for _ in $(seq 200); do [ -e "$work/ready" ] && break; sleep 0.05; done
  (cd "$work" && DBUS_SESSION_BUS_ADDRESS=$late_bus exec "$@" >"$work/program.log" 2>&1 </dev/null) &
  program=$!
  pids+=("$program")
  late_bridge_wait_active "$window" || { echo "FAIL: $window did not show active"; return 1; }
  sleep 0.5  # the window's own news, had anyone been told, would be out by now
  touch "$work/go"
  late_bridge_answer "$address" || { echo "FAIL: the stand-in did not answer"; return 1; }
  wait "$listener"
  status=$?
  cat "$work/listen.log"
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  late_bridge_silence
  if [ "$status" -ne 0 ]; then
    echo "--- the program's output"
    cat "$work/program.log"
  fi
  return "$status"
}
heard_late "Ejemplo Trevalo" Fecha "$tornel" || exit 1
python=(/usr/bin/python3)
if [ -n "$sanitized" ]; then
  python=(env "LD_PRELOAD=$(cc -print-file-name=libasan.so) $(cc -print-file-name=libubsan.so)"
    ASAN_OPTIONS=detect_leaks=0 /usr/bin/python3)
fi
heard_late Calendario @today "${python[@]}" -B "$here/../../examples/python/pick_date.py" \
  "$client" || exit 1
heard_late Calendario @today "$qt_pick" || exit 1
echo "late bridge: Tornel's window and field, and the calendar and its day through the C" \
  "interface and the Qt header, were told"
exit 0
