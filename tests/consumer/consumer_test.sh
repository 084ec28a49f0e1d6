#!/usr/bin/env bash
# Builds tests/consumer against Vismarc as an outside project would and runs
# it offscreen: "installed" installs the build into a temporary prefix and uses
# find_package; "prefix" does the same with a prefix installed already (BUILD
# names it: the Debian packages unpacked, say); "subdirectory" builds Vismarc's
# sources inside the consumer.
#   consumer_test.sh installed|prefix|subdirectory BUILD|PREFIX SOURCE [SANITIZER_FLAGS]
set -euo pipefail
mode=$1 build=$2 source=$3
# The sanitizer flags of the build installed, if any: the program that links
# its libraries needs them too.
export VISMARC_SANITIZE_FLAGS=${4:-}
work=$(mktemp -d /tmp/vismarc-consumer-XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
jobs=$((jobs > 4 ? 4 : jobs))

prefix=""
if [ "$mode" = installed ]; then
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
elif [ "$mode" = prefix ]; then
  prefix=$build
fi
if [ -n "$prefix" ]; then
  # The library folder is the one the pkg-config file lies in (lib/<multiarch>).
  pc=$(find "$prefix" -name vismarc.pc -path '*/pkgconfig/*' | head -n 1)
  [ -n "$pc" ] || { echo "FAIL: no vismarc.pc under $prefix"; exit 1; }
  libdir=$(dirname "$(dirname "$pc")")
  configure=(-DCMAKE_PREFIX_PATH="$prefix")
  if [ -n "$VISMARC_SANITIZE_FLAGS" ]; then
    configure+=(-DCMAKE_C_FLAGS="$VISMARC_SANITIZE_FLAGS" -DCMAKE_CXX_FLAGS="$VISMARC_SANITIZE_FLAGS"
                -DCMAKE_EXE_LINKER_FLAGS="$VISMARC_SANITIZE_FLAGS")
  fi
else
  configure=(-DVISMARC_SOURCE_DIR="$source")
fi
cmake -S "$source/tests/consumer" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  "${configure[@]}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

# Installed, the program finds libvismarc_client, libformrt and libVismarc by
# the paths it was linked with; nothing is set for it. consumer is built on
# Vismarc::client, consumer_qt on Vismarc::qt alone, both as C++17.
export QT_QPA_PLATFORM=offscreen
for program in consumer consumer_qt; do
  out=$("$work/build/$program" pick)
  echo "$program pick: $out"
  [ "$out" = "2023-04-05 week 14" ]
  out=$("$work/build/$program" cancel)
  echo "$program cancel: $out"
  [ "$out" = "cancelled" ]
done
"$work/build/consumer_c"
if [ -n "$prefix" ]; then
  # What pkg-config gives builds the C program too: -lvismarc_client alone,
  # the runtime behind it found through the library's own search path.
  libs=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --libs vismarc)
  echo "pkg-config --libs: $libs"
  [[ " $libs " != *" -lformrt "* ]] || { echo "FAIL: -lformrt in Libs"; exit 1; }
  cc -std=c99 $VISMARC_SANITIZE_FLAGS -o "$work/by_pkg_config" "$source/tests/consumer/consumer_c.c" \
    $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs vismarc) -Wl,-rpath,"$libdir"
  "$work/by_pkg_config"
fi
if [ "$mode" = installed ]; then
  # The C interface from C and from Python, answered by real input in X.
  bash "$source/tests/consumer/pick_in_x.sh" "$work/build/consumer_c" \
    "$libdir/libvismarc_client.so" "$source" || [ $? -eq 77 ]
fi
