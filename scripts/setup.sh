#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demonstration need,
# but only those that are missing, and only when we may (root, or sudo without a
# password). Prints what it installs.
set -euo pipefail

packages=(
  g++ cmake make pkg-config python3
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth xdotool x11-utils
  openbox  # keeps a dialog above its owner in the window tests
  dbus at-spi2-core python3-pyatspi
  orca locales  # the screen reader's test, in Spanish (localedef builds es_ES.UTF-8 from locales)
  libxcb1-dev  # the benchmarks wait for the X server through it
  dpkg-dev file lintian  # make package (dpkg-shlibdeps) and the packages' test
)
# Packages named on the command line replace the list (make fuzz: the fuzzing compiler).
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: install them as root (apt-get install ${missing[*]}) and run again" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
