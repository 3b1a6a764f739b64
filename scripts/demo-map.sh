#!/usr/bin/env bash
# Headless demo of the road through the level map: one run from a fresh install through the first two levels and
# the map, writing a screenshot at every step, then a second run on the same data folder that comes back to the
# map through the menu. Screenshots and logs go to OUT (default build/none/demo-map). Usage: scripts/demo-map.sh [OUT]
# Needs a build (scripts/build.sh none); NXAPP and NXKIT_ASSETS override the program and the bundle.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/none/demo-map}" && cd "${1:-$root/build/none/demo-map}" && pwd)
app=${NXAPP:-$root/build/none/tools/nxapp}
export NXKIT_ASSETS=${NXKIT_ASSETS:-$root/build/none/bundle}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# run SCRIPT FRAMES: the script's screenshot lines write into OUT
run() {
  (cd "$out" && NXKIT_HOME="$home" "$app" --headless --draw-every 8 --frames "$2" --screenshot "$1-last.png" \
    --script "$root/demo/$1.script" > "$1.log" 2>&1)
}

run map-road 2240
run map-return 450
echo "screenshots in $out"
