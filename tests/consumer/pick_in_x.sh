#!/usr/bin/env bash
# The C interface driven by real input in a private X server: the C program
# and Python (ctypes) each open the calendar, which xdotool cancels with Esc
# or answers with a double click on 5 April 2023. Skips (77) without Xvfb,
# xdotool or python3.
#   pick_in_x.sh CONSUMER_C LIBVISMARC_CLIENT SOURCE_DIR
set -u
consumer_c=$1 client=$2 here=$3/tests/consumer
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool"; exit 77; }
done
# A desktop runs a session bus. Without one, libdbus starts one for the first
# program that asks (dbus-launch) and reads its address from a pipe with no
# time limit: on a loaded machine that read has kept a program from ever
# showing its window. The programs here get a bus of their own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
  exec dbus-run-session -- bash "$0" "$@"
fi
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb

# 5 April 2023 in the calendar at 400, 400 (no window manager moves it): the
# box of row 2, column 3 of the day panel, in form units from the window's corner.
day_x=$((400 + 15 + 70 + 12)) day_y=$((400 + 53 + 77 + 12))

act() {  # act pick|cancel: waits for the calendar's window, then answers it
  local window=""
  for _ in $(seq 600); do  # up to 30 s: a loaded machine starts Qt slowly
    window=$(xdotool search --onlyvisible --name '^Calendario$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "FAIL: the calendar did not open"; return 1; }
  sleep 0.3
  if [ "$1" = pick ]; then
    xdotool mousemove "$day_x" "$day_y" click --repeat 2 --delay 60 1
  else
    xdotool windowfocus "$window" key Escape 2>/dev/null || xdotool key Escape
  fi
}

# Python itself is not built with the sanitizers that a sanitizer build's
# libraries carry: their runtime is loaded first, and Python's own leaks at exit
# are not ours to report.
python_env=()
if [ -n "${VISMARC_SANITIZE_FLAGS:-}" ]; then
  python_env=(LD_PRELOAD="$(cc -print-file-name=libasan.so) $(cc -print-file-name=libubsan.so)"
              ASAN_OPTIONS=detect_leaks=0)
fi

status=0
for mode in cancel pick; do
  for caller in c python; do
    if [ "$caller" = c ]; then
      timeout 60 "$consumer_c" "$mode" >"$work/out" 2>&1 &
    else
      timeout 60 env "${python_env[@]}" python3 "$here/pick_in_x.py" "$client" "$mode" \
        >"$work/out" 2>&1 &
    fi
    pid=$!
    act "$mode" || status=1
    if wait "$pid"; then
      echo "$caller $mode: $(tail -n 1 "$work/out")"
    else
      echo "FAIL: $caller $mode"; cat "$work/out"; status=1
    fi
  done
done
exit "$status"
