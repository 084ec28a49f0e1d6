# shellcheck shell=bash disable=SC2154  # work and pids are the caller's
# Sourced by the screen-reader tests: a program whose accessibility bridge
# connects only once its window is up and active, as when Qt's bridge is slow
# to hear from the session bus. The program gets a session bus of its own
# with no accessibility bus on it; the window's active, a stand-in then
# answers there with the address of the desktop's accessibility bus.
# Needs DISPLAY, work (a folder), pids (an array of what to end), xprop,
# xdotool and /usr/bin/python3 with GLib.
late_bridge_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# late_bridge_start: a session bus for the program, in late_bus.
late_bridge_start() {
  # Qt would find the accessibility bus in the X server's root window, at once.
  xprop -root -remove AT_SPI_BUS
  exec 4>"$work/late_bus"
  dbus-daemon --session --nofork --print-address=4 >"$work/late_bus.log" 2>&1 </dev/null &
  pids+=($!)
  exec 4>&-
  for _ in $(seq 100); do [ -s "$work/late_bus" ] && break; sleep 0.05; done
  late_bus=$(head -n 1 "$work/late_bus")
  [ -n "$late_bus" ]
}

# late_bridge_wait_active NAME: waits (20 s at most) for the window named NAME
# to have the X server's focus.
late_bridge_wait_active() {
  local window focus
  for _ in $(seq 200); do
    window=$(timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    focus=$(timeout 5 xdotool getwindowfocus 2>/dev/null)
    [ -n "$window" ] && [ "$window" = "$focus" ] && return 0
    sleep 0.1
  done
  return 1
}

# late_bridge_answer A11Y_ADDRESS: the stand-in answers from now on.
late_bridge_answer() {
  /usr/bin/python3 -B "$late_bridge_here/a11y_bus_stand_in.py" "$late_bus" "$1" \
    >"$work/stand_in.log" 2>&1 </dev/null &
  late_stand_in=$!
  pids+=("$late_stand_in")
  for _ in $(seq 100); do grep -q answering "$work/stand_in.log" && return 0; sleep 0.05; done
  return 1
}

# late_bridge_silence: no accessibility bus on the program's session bus
# again, for the next program.
late_bridge_silence() {
  kill "$late_stand_in" 2>/dev/null
  wait "$late_stand_in" 2>/dev/null
}
