#!/usr/bin/env bash
# Builds the programs of examples/ as their users do, against an install of
# this build in a temporary prefix (the Qt one with CMake, the C one with its
# Makefile and pkg-config, the Python one as it is), and runs each offscreen
# twice, its dialogs answered from inside by answer_dialogs, loaded first:
# once picking, once cancelling. Checks what each prints or shows.
#   examples_test.sh BUILD SOURCE ANSWER_DIALOGS_LIBRARY [SANITIZER_FLAGS]
set -euo pipefail
build=$1 source=$2 answer=$3 flags=${4:-}
work=$(mktemp -d /tmp/vismarc-examples-XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
jobs=$((jobs > 4 ? 4 : jobs))
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
# The library folder is the one the pkg-config file lies in (lib/<multiarch>).
libdir=$(dirname "$(dirname "$(find "$prefix" -name vismarc.pc -path '*/pkgconfig/*' | head -n 1)")")

# Copied out of the tree first, as a user copies them.
cp -r "$source/examples" "$work/examples"
qt_flags=()
if [ -n "$flags" ]; then
  qt_flags=(-DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags")
fi
cmake -S "$work/examples/qt" -B "$work/qt" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  "${qt_flags[@]}" >"$work/qt.log" 2>&1 || { cat "$work/qt.log"; exit 1; }
cmake --build "$work/qt" -j "$jobs" >>"$work/qt.log" 2>&1 || { cat "$work/qt.log"; exit 1; }
PKG_CONFIG_PATH="$libdir/pkgconfig" make -C "$work/examples/c" CFLAGS="-O2 -Wall -Werror $flags" \
  LDFLAGS="$flags" >"$work/c.log" 2>&1 || { cat "$work/c.log"; exit 1; }

# The Python script spells the C struct out member for member: it has to be
# the size the header gives it, or the library would read it as an older
# program's struct and quietly leave out what it lacks.
printf '#include <stdio.h>\n#include <vismarc/vismarc.h>\nint main(void) { printf("%%u\\n", (unsigned)sizeof(vismarc_calendar_options)); return 0; }\n' \
  >"$work/sizeof.c"
cc $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags vismarc) -o "$work/sizeof" "$work/sizeof.c"
c_size=$("$work/sizeof")
python_size=$(python3 -c 'import ctypes, runpy, sys
print(ctypes.sizeof(runpy.run_path(sys.argv[1])["CalendarOptions"]))' "$work/examples/python/pick_date.py")
[ "$c_size" = "$python_size" ] ||
  { echo "FAIL: the Python example's CalendarOptions has $python_size bytes, the header's $c_size"; exit 1; }

# The programs load answer_dialogs first (LD_PRELOAD). Python loads it as it
# loads Vismarc, through ctypes, before the script runs: Qt preloaded into a
# Python that the sanitizers' runtime is preloaded into hangs at its start.
# That runtime comes first wherever a sanitized library is loaded into a
# program that is not sanitized (Python); its report on Python's own leaks at
# exit is not ours.
preload=$answer
python_preload=
python_env=()
if [ -n "$flags" ]; then
  python_preload="$(cc -print-file-name=libasan.so) $(cc -print-file-name=libubsan.so)"
  preload="$python_preload $answer"
  python_env=(ASAN_OPTIONS=detect_leaks=0)
fi
with_answer='import ctypes, runpy, sys
ctypes.CDLL(sys.argv[1])
sys.argv = sys.argv[2:]
runpy.run_path(sys.argv[0], run_name="__main__")'

status=0
fail() { echo "FAIL: $*"; status=1; }

# run NAME MODE PRELOAD COMMAND...: the program's stdout in $work/NAME.MODE.out,
# what answer_dialogs told in $work/NAME.MODE.err. PRELOAD goes into the
# program alone, not into timeout.
run() {
  local name=$1 mode=$2 libraries=$3
  shift 3
  if ! timeout 120 env QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$libdir" LD_PRELOAD="$libraries" \
      VISMARC_ANSWER="$mode" "$@" >"$work/$name.$mode.out" 2>"$work/$name.$mode.err"; then
    fail "$name $mode exited with an error"
    cat "$work/$name.$mode.out" "$work/$name.$mode.err"
    return 1
  fi
  echo "$name $mode: $(tr '\n' ' ' <"$work/$name.$mode.out")$(grep -h '^label: ' "$work/$name.$mode.err" | tr '\n' ' ')"
}

# The date a pick gives: the day answer_dialogs double-clicked, of this month
# (its third row always is), and that date's ISO week.
picked() {
  local err=$1 day
  day=$(sed -n 's/^answered F-CALENDARIO: day //p' "$err" | head -n 1)
  [ -n "$day" ] || { echo "no day"; return; }
  local date
  date=$(date +%Y-%m)-$(printf %02d "$((10#$day))")
  echo "$date, week $((10#$(date -d "$date" +%V)))"
}

expect() {  # expect NAME MODE FILE LINE: FILE of that run holds LINE
  grep -qxF -- "$4" "$work/$1.$2.$3" || { fail "$1 $2: no line \"$4\" in its $3"; cat "$work/$1.$2.$3"; }
}

for mode in pick cancel; do
  if run c "$mode" "$preload" "$work/examples/c/pick_date"; then
    if [ "$mode" = pick ]; then
      expect c pick out "date $(picked "$work/c.pick.err")"
      expect c pick out "month $(date +%Y)-03"
    else
      expect c cancel out "date cancelled"
      expect c cancel out "month cancelled"
    fi
  fi
  if run python "$mode" "$python_preload" env "${python_env[@]}" python3 -c "$with_answer" "$answer" \
      "$work/examples/python/pick_date.py"; then
    if [ "$mode" = pick ]; then
      expect python pick out "date $(picked "$work/python.pick.err")"
    else
      expect python cancel out "date cancelled"
    fi
  fi
  if run qt "$mode" "$preload" "$work/qt/pick_date_qt"; then
    if [ "$mode" = pick ]; then
      expect qt pick err "label: $(picked "$work/qt.pick.err")"
    else
      expect qt cancel err "label: Cancelled"
    fi
  fi
done
exit "$status"
