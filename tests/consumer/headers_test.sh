#!/usr/bin/env bash
# The headers as installed (the dev component of BUILD in a temporary prefix):
# all under include/vismarc/, each compiling alone with nothing but the
# prefix's include folder (and Qt's, for the Qt header): the client's as C++17,
# the runtime's and the items headers as the C++20 they say they need, the C
# interface and the version header as C89, C99 and C11. Every macro they
# define carries the VISMARC_ or FORMRT_ prefix.
#   headers_test.sh BUILD
set -u
build=$1
work=$(mktemp -d /tmp/vismarc-headers-XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --component dev >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
include=$work/prefix/include
fail=0

outside=$(cd "$include" && find . -type f ! -path './vismarc/*')
[ -z "$outside" ] || { echo "FAIL: installed outside include/vismarc/:"; echo "$outside"; fail=1; }

qt_flags=$(pkg-config --cflags Qt6Widgets 2>/dev/null) || qt_flags=""
[ -n "$qt_flags" ] || echo "note: no pkg-config file for Qt6Widgets; vismarc/qt_pick.h not compiled"

compile() {  # compile LANGUAGE STANDARD HEADER [FLAGS...]
  local language=$1 std=$2 header=$3
  shift 3
  local source=$work/check.$language
  printf '#include <%s>\n' "$header" >"$source"
  [ "$language" = c ] && printf 'int vismarc_header_check;\n' >>"$source"
  local compiler=c++
  [ "$language" = c ] && compiler=cc
  if ! $compiler -x "$language" -std="$std" -pedantic-errors -Wall -Wextra -Werror -fsyntax-only \
      -I"$include" "$@" "$source" >"$work/compile.log" 2>&1; then
    echo "FAIL: <$header> alone as $std:"; head -n 20 "$work/compile.log"; fail=1
  else
    echo "ok: <$header> as $std"
  fi
}

cd "$include" || exit 1
for header in $(find vismarc -name '*.h' | sort); do
  case $header in
    vismarc/formrt/* | vismarc/*_items.h) std=c++20 ;;
    *) std=c++17 ;;
  esac
  if [ "$header" = vismarc/qt_pick.h ]; then
    # Qt's headers are not ours to hold to -pedantic-errors: they come as system headers.
    [ -n "$qt_flags" ] && compile c++ "$std" "$header" -fPIC $(sed 's/-I/-isystem /g' <<<"$qt_flags")
  else
    compile c++ "$std" "$header"
  fi
  bad=$(grep -hoE '^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_][A-Za-z0-9_]*' "$header" |
        awk '{print $NF}' | grep -vE '^(VISMARC|FORMRT)_')
  [ -z "$bad" ] || { echo "FAIL: $header defines unprefixed macros: $bad"; fail=1; }
done
for header in vismarc/vismarc.h vismarc/version.h; do
  for std in c89 c99 c11; do compile c "$std" "$header"; done
done
exit "$fail"
