#!/usr/bin/env bash
# Refreshes docs/screenshots/*.png, the images of the three forms in the README,
# with the project's own form_shot tool. Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shot="$build/bin/form_shot"
if [ ! -x "$shot" ]; then
  echo "screenshots: $shot is missing; build first (make build)" >&2
  exit 1
fi

out="$root/docs/screenshots"
mkdir -p "$out"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for form in DEMOCAL:democal F-CALENDARIO:calendario F-MESES:meses; do
  "$shot" "${form%%:*}" "$out/${form##*:}.png"
  echo "screenshots: wrote docs/screenshots/${form##*:}.png"
done
