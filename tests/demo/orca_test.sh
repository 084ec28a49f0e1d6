#!/usr/bin/env bash
# A date picked in Tornel --keyboard by the keyboard alone while the Orca
# screen reader listens, on a private X server and a private D-Bus session bus:
# Tab to the date bar, Return, seven Right arrows, Return. Orca writes each
# utterance to its debug log (it needs no speech server for that); the test
# waits for each expected one there, with a deadline, before the next key.
# Skips (exit 77) with the reason when a piece of that is missing here.
# ORCA_TEST_KEEP=1 keeps the test's folder (Orca's whole log) and says where.
# "late": Tornel's accessibility bridge connects only once its window is up
# and active (late_bridge.sh), and Orca must hear it all the same.
#   orca_test.sh TORNEL [late]
set -u
tornel=$(realpath "$1")
bridge=${2:-now}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIP: $1 (the set-up installs orca, xvfb, dbus, at-spi2-core, xdotool, x11-utils, locales)"
  exit 77
}

# The whole run, Orca's start included, is bounded: ctest's own limit lies beyond.
inside=(timeout -k 5 100 dbus-run-session -- bash "$0" "$tornel" "$bridge")
case "${3:-}" in
  "")
    for tool in orca Xvfb dbus-run-session dbus-daemon dbus-send dbus-update-activation-environment \
      xdotool xprop localedef timeout realpath; do
      command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
    done
    [ -x "$launcher" ] || skip "no $launcher"
    [ -e /usr/share/i18n/locales/es_ES ] || skip "no locale source for es_ES"
    # Orca refuses to start while another Orca of the same user runs anywhere
    # on the machine (and would kill it with --replace). In namespaces of its
    # own it sees only this test's processes, whatever was started in there
    # (the D-Bus services too) ends with the test, and its X server and buses
    # are reachable from nowhere else, nor anyone else's from here.
    for ns in "" "--user --map-root-user"; do
      # shellcheck disable=SC2086  # the options are words
      if unshare $ns --pid --fork --kill-child --mount-proc --net true </dev/null >/dev/null 2>&1; then
        exec unshare $ns --pid --fork --kill-child --mount-proc --net -- "${inside[@]}" alone \
          </dev/null
      fi
    done
    exec "${inside[@]}" shared </dev/null
    ;;
  alone | shared) ;;
  *)
    echo "usage: orca_test.sh TORNEL [late]" >&2
    exit 2
    ;;
esac

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "D-Bus could not start a session bus"
if [ "$3" = shared ] && pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
  skip "another Orca runs for this user, and no process namespace can hide it here"
fi
work=$(mktemp -d)
pids=()
cleanup() {
  local i pid alive
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  # Whatever has not ended on TERM within two seconds is killed.
  for _ in $(seq 20); do
    alive=""
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=yes; done
    [ -z "$alive" ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  if [ -n "${ORCA_TEST_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP
log=$work/orca.log

# The utterances logged so far, one a line, without Orca's annotations:
#   12:00:00.000000 - SPEECH OUTPUT: 'Salir botón de pulsación.'{'established': False}
said() {
  grep -a "SPEECH OUTPUT:" "$log" 2>/dev/null |
    sed -E "s/^.*SPEECH OUTPUT: '//; s/'( voice=[^{]*)?(\{.*)?\$//"
}
count() { said | wc -l; }
# wait_said SECONDS SINCE TEXT...: whether an utterance after the first SINCE
# ones contains one of the TEXTs within SECONDS.
wait_said() {
  local end=$((SECONDS + $1)) since=$2 patterns=()
  shift 2
  for text in "$@"; do patterns+=(-e "$text"); done
  while :; do
    said | tail -n +"$((since + 1))" | grep -qF "${patterns[@]}" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}
# wait_spoken SECONDS SINCE: the first utterance after the first SINCE ones that
# is not the echo of a key ("tab "), or nothing after SECONDS.
wait_spoken() {
  local end=$((SECONDS + $1)) since=$2 heard
  while :; do
    heard=$(said | tail -n +"$((since + 1))" | grep -v -x -E "[a-z]+ ?" | head -n 1)
    [ -n "$heard" ] && break
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.1
  done
  echo "$heard"
}

fail() {
  echo "FAIL: $1"
  echo "--- what Orca said"
  said | tail -40
  echo "--- Tornel's output"
  cat "$work/tornel.log" 2>/dev/null
  exit 1
}

# Everything the desktop's programs write stays in the test's folder.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
  XDG_CACHE_HOME=$work/home/.cache XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Orca speaks Spanish in a Spanish locale; one built here needs no root.
mkdir -p "$work/locale"
localedef -i es_ES -f UTF-8 "$work/locale/es_ES.UTF-8" >"$work/localedef.log" 2>&1 ||
  skip "localedef could not build es_ES.UTF-8: $(head -c 300 "$work/localedef.log")"

# The X server picks a free display and writes its number. Alone, the
# folder of the servers' sockets is the test's own too (the mount ends with it).
if [ "$3" = alone ]; then
  mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix 2>/dev/null
fi
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 </dev/null &
pids+=($!)
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# The session bus starts the accessibility bus when it is first asked for it:
# one launcher, which ends with the session bus. Started with the bus's own
# environment, it would put its socket in the user's real cache folder, named
# by the display's number, where another run's launcher replaces it.
dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME \
  XDG_DATA_HOME DISPLAY || fail "the session bus did not take the test's environment"
a11y_address() {
  dbus-send --session --print-reply=literal --reply-timeout=2000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '
}
for _ in $(seq 200); do address=$(a11y_address) && [ -n "$address" ] && break; sleep 0.05; done
[ -n "$address" ] || skip "the accessibility bus did not start"
# Its registry, which every program registers with as it starts, is started
# now, before Orca and Tornel wait on it for their first call.
registry_up() {
  dbus-send --bus="$address" --print-reply --reply-timeout=2000 \
    --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
for _ in $(seq 100); do registry_up && break; sleep 0.1; done
registry_up || fail "the accessibility registry did not answer"

# Orca's debug log is an ordinary buffered file: a quiet Orca would hold its
# last utterances back for good. Its customizations, which it loads from its
# settings folder as it starts, make the log flush at every line.
mkdir -p "$work/prefs"
cat >"$work/prefs/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
# No speech server: Orca would try to start one at each speech setting (the
# spawn command is the one it runs), and what it would have said is in the log
# all the same.
start_orca() {
  SPEECHD_CMD=/bin/false LOCPATH=$work/locale LANG=es_ES.UTF-8 LANGUAGE=es \
    orca --debug-file "$log" -u "$work/prefs" </dev/null >"$work/orca.out" 2>&1 &
  orca_pid=$!
  pids+=("$orca_pid")
}
start_orca
# Its first utterance, "Lector de pantalla activado.", once it listens. On a
# loaded machine its registration on the accessibility bus may time out, and
# Orca ends: a second start, once.
if ! wait_said 30 0 ""; then
  kill "$orca_pid" 2>/dev/null
  wait "$orca_pid" 2>/dev/null
  mv "$work/orca.out" "$work/orca.out.first"
  start_orca
  wait_said 30 0 "" || fail "Orca did not start: $(head -c 400 "$work/orca.out")"
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Late, Tornel's session bus knows no accessibility bus until its window is
# active; with no window manager here to activate it again, only Tornel itself
# can then tell Orca of the window and of its focus.
tornel_bus=$DBUS_SESSION_BUS_ADDRESS
if [ "$bridge" = late ]; then
  # shellcheck source=late_bridge.sh
  . "$here/late_bridge.sh"
  late_bridge_start || fail "no session bus for Tornel"
  tornel_bus=$late_bus
fi
(cd "$work" && DBUS_SESSION_BUS_ADDRESS=$tornel_bus exec "$tornel" --keyboard \
  >"$work/tornel.log" 2>&1 </dev/null) &
pids+=($!)
if [ "$bridge" = late ]; then
  late_bridge_wait_active "Ejemplo Trevalo" || fail "Tornel's window did not show active"
  before=$(count)
  late_bridge_answer "$address" || fail "the stand-in of the accessibility bus did not answer"
fi
# The window, then the field that has the focus, with what it holds; nothing
# else brings them to Orca.
wait_said 30 0 "05/04/2023" || fail "Orca did not hear Tornel's window and its focused date field"
if [ "$bridge" = late ]; then
  [ "$(said | head -n "$before" | grep -c -F "05/04/2023")" -eq 0 ] ||
    fail "Orca heard Tornel before its bridge was to connect: the test proves nothing"
fi

# Tab until Orca names the date bar; every stop on the way is spoken.
found=""
for _ in $(seq 8); do
  before=$(count)
  xdotool key Tab
  [ -n "$(wait_spoken 10 "$before")" ] || fail "a Tab moved to a stop Orca said nothing of"
  # What Orca says of a stop comes in one go; the rest of it, a moment later.
  sleep 0.3
  if wait_said 0 "$before" "Elegir una fecha"; then
    found=yes
    break
  fi
done
[ -n "$found" ] || fail "Tab never reached the bar named \"Elegir una fecha\""

# spoken DATE: a day as a screen reader hears it, "viernes, 8 de enero de 2027".
spoken() {
  local weekdays=(lunes martes miércoles jueves viernes sábado domingo)
  local months=(enero febrero marzo abril mayo junio julio agosto septiembre octubre
    noviembre diciembre)
  local u d m y
  read -r u d m y < <(date -d "$1" '+%u %-d %-m %Y')
  echo "${weekdays[u - 1]}, $d de ${months[m - 1]} de $y"
}

# The calendar opens on today's month with today marked and focused (Tornel
# asks for no date), unless midnight passed as it opened.
today=$(date +%F)
before=$(count)
xdotool key Return
wait_said 20 "$before" "$(spoken "$today")" "$(spoken "$today + 1 day")" ||
  fail "the calendar's marked day, $(spoken "$today"), was not spoken"
wait_said 0 "$before" "$(spoken "$today")" || today=$(date -d "$today + 1 day" +%F)
# What the calendar keeps beyond its window's edges, its labels and fields,
# is no part of what Orca reads of the dialog as it opens.
! wait_said 0 "$before" "Nro de Semana" "Introduzca una fecha" ||
  fail "Orca read the calendar's controls beyond its window: $(said | tail -n +"$((before + 1))" | head -n 3 | tr '\n' ' ')"

# Each Right moves the marked day on, into the next month where it must.
for n in 1 2 3 4 5 6 7; do
  before=$(count)
  xdotool key Right
  wait_said 10 "$before" "$(spoken "$today + $n days")" ||
    fail "Right did not speak $(spoken "$today + $n days")"
done

# Return picks it; back in Tornel, the bar says the date it now holds.
picked="$today + 7 days"
before=$(count)
xdotool key Return
wait_said 20 "$before" "Fecha: $(spoken "$picked")" "$(date -d "$picked" +%d/%m/%Y)" ||
  fail "the picked date, $(spoken "$picked"), was not heard back in Tornel"
echo "orca ($bridge bridge): the date bar, the marked day ($(spoken "$today")), $(spoken "$picked") and the date picked were spoken"
exit 0
