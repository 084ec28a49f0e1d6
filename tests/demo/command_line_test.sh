#!/usr/bin/env bash
# Tornel's command line: --help and --version answer and exit 0, an unknown
# option is refused with exit 2; with no
# display it says so in one line, with what to do, and exits 2 instead of aborting.
set -u
tornel=$1
version=$2
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

out=$("$tornel" --version); rc=$?
check "--version prints the version" '[ $rc -eq 0 ] && [ "$out" = "Tornel $version" ]'
out=$("$tornel" --help); rc=$?
check "--help prints the usage" '[ $rc -eq 0 ] && [[ "$out" == Usage:* ]]'
# Qt's own options are taken, before the program's and after them.
out=$("$tornel" -platform offscreen --version); rc=$?
check "a Qt option is taken" '[ $rc -eq 0 ] && [ "$out" = "Tornel $version" ]'
out=$("$tornel" --keyboard --version); rc=$?
check "--keyboard is one of its own" '[ $rc -eq 0 ] && [ "$out" = "Tornel $version" ]'
out=$("$tornel" --help); rc=$?
check "--help names --keyboard" '[[ "$out" == *--keyboard* ]]'
# An option or argument it does not know: one line naming it, with the usage, and 2.
for wrong in --bogus -x stray; do
  out=$("$tornel" "$wrong" 2>&1 >/dev/null); rc=$?
  check "$wrong: exit 2 with one line of usage" \
    '[ $rc -eq 2 ] && [ $(printf "%s\n" "$out" | wc -l) -eq 1 ] && [[ "$out" == *"${wrong##*-}"*Usage:\ Tornel* ]]'
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tornel" 2>&1); rc=$?
check "no display: exit 2 with one line naming the way out" \
  '[ $rc -eq 2 ] && [ $(printf "%s\n" "$out" | wc -l) -eq 1 ] && [[ "$out" == *"-platform offscreen"* ]]'
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tornel" 2>&1); rc=$?
check "QT_QPA_PLATFORM=xcb without DISPLAY: exit 2" '[ $rc -eq 2 ]'
# A display that names no running X server is no display either.
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$tornel" 2>&1); rc=$?
check "DISPLAY naming no server: exit 2 with one line" \
  '[ $rc -eq 2 ] && [ $(printf "%s\n" "$out" | wc -l) -eq 1 ]'
exit $fail
