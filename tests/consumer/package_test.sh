#!/usr/bin/env bash
# make package's Debian package, built by CPack into a temporary folder: its
# control fields and the files it holds. Skipped (77) without dpkg-deb.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not found: skipped"; exit 77; }
work=$(mktemp -d /tmp/vismarc-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
echo "$deb"
dpkg-deb -f "$deb" Package Version Depends
[ "$(dpkg-deb -f "$deb" Package)" = vismarc ]
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
fail=0
for f in ./usr/bin/Tornel ./usr/lib/libformrt.so.0 ./usr/lib/libVismarc.so \
         ./usr/lib/libvismarc_client.so.1 ./usr/include/vismarc/vismarc.h ./usr/include/vismarc/pick.h \
         ./usr/include/vismarc/qt_pick.h ./usr/include/vismarc/calendar_items.h \
         ./usr/include/vismarc/formrt/form.h ./usr/include/engine/date.h \
         ./usr/lib/cmake/Vismarc/VismarcConfig.cmake ./usr/lib/pkgconfig/vismarc.pc \
         ./usr/share/doc/Vismarc/LICENSE; do
  grep -qx -- "$f" <<<"$listing" || { echo "missing: $f"; fail=1; }
done
# Stripped: the runtime holds no debugging sections.
dpkg-deb -x "$deb" "$work/root"
if readelf -S "$work/root/usr/lib/libformrt.so.0" | grep -q '\.debug_info'; then
  echo "libformrt is not stripped"; fail=1
fi
exit $fail
