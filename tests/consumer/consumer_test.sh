#!/usr/bin/env bash
# Builds tests/consumer against Vismarc as an outside project would and runs
# it offscreen: "installed" installs the build into a temporary prefix and uses
# find_package; "subdirectory" builds Vismarc's sources inside the consumer.
set -euo pipefail
mode=$1 build=$2 source=$3
# The sanitizer flags of the build installed, if any: the program that links
# its libraries needs them too.
export VISMARC_SANITIZE_FLAGS=${4:-}
work=$(mktemp -d /tmp/vismarc-consumer-XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$mode" = installed ]; then
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
  configure=(-DCMAKE_PREFIX_PATH="$work/prefix")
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
# the paths it was linked with; nothing is set for it.
export QT_QPA_PLATFORM=offscreen
out=$("$work/build/consumer" pick)
echo "pick: $out"
[ "$out" = "2023-04-05 week 14" ]
out=$("$work/build/consumer" cancel)
echo "cancel: $out"
[ "$out" = "cancelled" ]
"$work/build/consumer_c"
if [ "$mode" = installed ]; then
  # What pkg-config gives builds the C program too.
  PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" \
    cc -std=c99 $VISMARC_SANITIZE_FLAGS -o "$work/by_pkg_config" "$source/tests/consumer/consumer_c.c" \
    $(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs vismarc) \
    -Wl,-rpath,"$work/prefix/lib"
  "$work/by_pkg_config"
fi
if [ "$mode" = installed ]; then
  # The C interface from C and from Python, answered by real input in X.
  bash "$source/tests/consumer/pick_in_x.sh" "$work/build/consumer_c" \
    "$work/prefix/lib/libvismarc_client.so" "$source" || [ $? -eq 77 ]
fi
