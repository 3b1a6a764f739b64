#!/usr/bin/env bash
# Headless demo of the game's start-up: one run per screenshot, each in a fresh data folder,
# written to OUT (default build/none/demo). Usage: scripts/demo.sh [OUT]
# Needs a build (scripts/build.sh none); NXAPP and NXKIT_ASSETS override the program and the bundle.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/none/demo}
app=${NXAPP:-$root/build/none/tools/nxapp}
export NXKIT_ASSETS=${NXKIT_ASSETS:-$root/build/none/bundle}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# shot NAME FRAME SCRIPT [KEEP]: runs to FRAME and saves it; KEEP reuses the data folder of the run before
shot() {
  if [ "${4:-}" != keep ]; then rm -rf "$home" && mkdir -p "$home"; fi
  NXKIT_HOME="$home" "$app" --headless --frames $(($2 + 1)) --screenshot-frame "$2" \
    --screenshot "$out/$1.png" --script "$root/demo/$3.script" > "$out/$1.log" 2>&1
}

shot 1-splash 100 start-up
shot 2-age-gate 250 start-up
shot 3-age-gate-after-drag 280 start-up
shot 4-first-screen 360 start-up
shot 5-second-run-skips-age-gate 250 start-up keep
shot 6-loading-after-tap 440 start-up
shot 7-menu 560 start-up
shot 8-iris-closing-over-menu 589 start-up
shot 9-lost-context-restore 374 lost-context
LANG=ja_JP.UTF-8 shot 10-age-gate-japanese 250 start-up
shot 11-menu-curtain-down 720 promo-curtain
echo "screenshots in $out"
