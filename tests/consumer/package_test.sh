#!/usr/bin/env bash
# make package's Debian packages, built by CPack into a temporary folder: each
# one's control fields and files, the library packages' shlibs and ldconfig
# trigger, lintian's verdict where lintian is installed (no error; each
# warning explained in the README's packaging section), and the packages
# unpacked into an empty root, from which the outside consumer builds and runs
# its picks and Tornel starts. Skipped (77) without dpkg-deb.
#   package_test.sh BUILD SOURCE VERSION SOVERSION
set -uo pipefail
build=$1 source=$2 version=$3 so=$4
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not found: skipped"; exit 77; }
work=$(mktemp -d /tmp/vismarc-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
fail=0
bad() { echo "FAIL: $*"; fail=1; }

arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
deb_version=$version-1
lib=./usr/lib/$multiarch
formrt=libformrt$so client=libvismarc-client$so dev=libvismarc-dev tornel=tornel
deb() { echo "$work/${1}_${deb_version}_$arch.deb"; }
for p in $formrt $client $dev $tornel; do
  [ -f "$(deb "$p")" ] || bad "no package $(basename "$(deb "$p")"); made: $(cd "$work" && ls ./*.deb)"
done
[ "$fail" -eq 0 ] || exit 1
[ "$(ls "$work"/*.deb | wc -l)" -eq 4 ] || bad "more packages than four: $(ls "$work"/*.deb)"

# field PACKAGE FIELD PATTERN: the control field matches the extended regex.
field() {
  local value
  value=$(dpkg-deb -f "$(deb "$1")" "$2")
  grep -qE -- "$3" <<<"$value" || bad "$1: $2 is \"$value\", expected /$3/"
}
for p in $formrt $client $dev $tornel; do
  field "$p" Version "^$deb_version\$"
  field "$p" Architecture "^$arch\$"
  field "$p" Source '^vismarc$'
  field "$p" Maintainer '^Vismarc developers <.+@.+>$'
  # A summary line and an extended description below it.
  [ "$(dpkg-deb -f "$(deb "$p")" Description | wc -l)" -ge 3 ] || bad "$p: no extended description"
done
# The system's libraries by dpkg-shlibdeps, with versions; ours, exactly this version.
field $formrt Section '^libs$'
field $formrt Depends 'libqt6widgets6 \(>= [0-9.]+\)'
field $formrt Depends 'libc6 \(>= [0-9.]+\)'
field $client Section '^libs$'
field $client Depends "(^|, )$formrt \\(= $deb_version\\)"
field $client Recommends 'fonts-liberation2'
field $dev Section '^libdevel$'
field $dev Depends "(^|, )$client \\(= $deb_version\\)"
field $dev Depends "(^|, )$formrt \\(= $deb_version\\)"
field $dev Depends 'qt6-base-dev'
field $tornel Depends "(^|, )$client \\(= $deb_version\\)"
# Tornel links no Qt of its own: Qt comes with the runtime it depends on.
field $tornel Depends "(^|, )$formrt \\(= $deb_version\\)"
field $tornel Recommends 'fonts-liberation2'

# The library packages: shlibs naming themselves, the ldconfig trigger and no
# maintainer script of their own.
for p in $formrt:libformrt $client:libvismarc_client; do
  name=${p%%:*} soname=${p##*:}
  dpkg-deb -e "$(deb "$name")" "$work/control-$name"
  grep -qxF "$soname $so $name (>= $deb_version)" "$work/control-$name/shlibs" 2>/dev/null ||
    bad "$name: shlibs is \"$(cat "$work/control-$name/shlibs" 2>/dev/null)\""
  grep -qx 'activate-noawait ldconfig' "$work/control-$name/triggers" 2>/dev/null ||
    bad "$name: no ldconfig trigger"
  for script in postinst postrm; do
    [ ! -e "$work/control-$name/$script" ] || bad "$name: has a $script"
  done
done

# The files of each package; a path in two packages would stop their install.
files() { dpkg-deb -c "$(deb "$1")" | awk '$1 !~ /^d/ {print $6}'; }
expect_files() {  # expect_files PACKAGE PATH...
  local p=$1 listing
  shift
  listing=$(files "$p")
  for f in "$@"; do grep -qxF -- "$f" <<<"$listing" || bad "$p lacks $f"; done
}
expect_files $formrt "$lib/libformrt.so.$so" "$lib/libformrt.so.$version" \
  ./usr/share/doc/$formrt/copyright ./usr/share/doc/$formrt/changelog.Debian.gz
expect_files $client "$lib/libvismarc_client.so.$so" "$lib/libvismarc_client.so.$version" \
  "$lib/vismarc/libVismarc.so" ./usr/share/doc/$client/copyright
expect_files $dev "$lib/libformrt.so" "$lib/libvismarc_client.so" ./usr/include/vismarc/vismarc.h \
  ./usr/include/vismarc/version.h ./usr/include/vismarc/pick.h ./usr/include/vismarc/qt_pick.h \
  ./usr/include/vismarc/date.h ./usr/include/vismarc/calendar_items.h \
  ./usr/include/vismarc/month_picker_items.h ./usr/include/vismarc/formrt/form.h \
  "$lib/cmake/Vismarc/VismarcConfig.cmake" "$lib/cmake/Vismarc/FormResources.cmake" \
  "$lib/pkgconfig/vismarc.pc" ./usr/share/doc/$dev/copyright
expect_files $tornel ./usr/bin/Tornel ./usr/share/applications/tornel.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tornel.svg ./usr/share/man/man1/Tornel.1.gz \
  ./usr/share/doc/$tornel/copyright ./usr/share/doc/$tornel/changelog.Debian.gz
all=$(for p in $formrt $client $dev $tornel; do files "$p"; done)
twice=$(sort <<<"$all" | uniq -d)
[ -z "$twice" ] || bad "in two packages: $twice"
# Nothing for the linker in /usr/lib itself, no header outside vismarc/, and
# the library loaded by name only in its own folder.
stray=$(grep -E '^\./usr/lib/[^/]+$|^\./usr/include/[^v]|^\./usr/include/v[^/]*$' <<<"$all")
[ -z "$stray" ] || bad "files outside their folders: $stray"
[ "$(grep -c 'libVismarc' <<<"$all")" -eq 1 ] || bad "libVismarc.so more than once: $(grep libVismarc <<<"$all")"
# The changelog names this version.
dpkg-deb --fsys-tarfile "$(deb $tornel)" | tar -xOf - ./usr/share/doc/$tornel/changelog.Debian.gz |
  gzip -dc | head -n 1 | grep -qF "vismarc ($deb_version)" || bad "changelog.Debian.gz does not start with $deb_version"

# lintian: no error, and no warning the README does not explain.
if command -v lintian >/dev/null; then
  lintian --pedantic --tag-display-limit 0 "$work"/*.deb >"$work/lintian.log" 2>&1
  grep -v 'running with root privileges' "$work/lintian.log"
  grep -q '^E: ' "$work/lintian.log" && bad "lintian reports errors"
  for tag in $(sed -nE 's/^W: [^:]+: ([a-z0-9-]+).*/\1/p' "$work/lintian.log" | sort -u); do
    grep -qF -- "\`$tag\`" "$source/README.md" || bad "lintian warning $tag is not explained in README.md"
  done
else
  echo "lintian not found: its check skipped (apt-get install lintian)"
fi

# Installed into an empty root: the consumer builds against it and picks,
# Tornel finds its libraries.
mkdir "$work/root"
for p in $formrt $client $dev $tornel; do dpkg-deb -x "$(deb "$p")" "$work/root"; done
if readelf -S "$work/root/${lib#./}/libformrt.so.$version" | grep -q '\.debug_info'; then
  bad "libformrt is not stripped"
fi
out=$("$work/root/usr/bin/Tornel" --version 2>&1) || true
[ "$out" = "Tornel $version" ] || bad "the unpacked Tornel --version says \"$out\""
bash "$source/tests/consumer/consumer_test.sh" prefix "$work/root/usr" "$source" || bad "the consumer failed"
exit $fail
