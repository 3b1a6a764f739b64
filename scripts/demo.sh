#!/usr/bin/env bash
# Headless demo of the game's start-up: a few runs, each shooting the frames it passes, written to OUT (default
# build/none/demo). Usage: scripts/demo.sh [OUT]
# Needs a build (scripts/build.sh none); NXAPP and NXKIT_ASSETS override the program and the bundle.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/none/demo}" && cd "${1:-$root/build/none/demo}" && pwd)
app=${NXAPP:-$root/build/none/tools/nxapp}
export NXKIT_ASSETS=${NXKIT_ASSETS:-$root/build/none/bundle}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
work=$(mktemp -d)
home=$work/home
trap 'rm -rf "$work"' EXIT

# run [keep] SCRIPT NAME FRAME [NAME FRAME ...]: one run of the script, in a fresh data folder unless "keep" reuses
# the one of the run before, shooting NAME.png at each FRAME (ascending) and ending on the last; the log is the last
# NAME's
run() {
  if [ "$1" = keep ]; then shift; else rm -rf "$home" && mkdir -p "$home"; fi
  local script=$1 name frame
  shift
  { cat "$root/demo/$script.script"; echo; } > "$work/run.script"
  while [ $# -gt 2 ]; do
    echo "$2 screenshot $out/$1.png" >> "$work/run.script"
    shift 2
  done
  name=$1 frame=$2
  NXKIT_HOME="$home" "$app" --headless --draw-every 8 --frames $((frame + 1)) --screenshot-frame "$frame" \
    --screenshot "$out/$name.png" --script "$work/run.script" > "$out/$name.log" 2>&1
}

run start-up 1-splash 100 2-age-gate 250 3-age-gate-after-drag 280 4-first-screen 460 6-loading-after-leaving 590 \
  7-map 660
# a later start over that data folder: the menu, then its curtain pulled down
run keep promo-curtain 5-second-run-skips-age-gate 250 11-menu-curtain-down 520
run lost-context 9-lost-context-restore 374
LANG=ja_JP.UTF-8 run start-up 10-age-gate-japanese 250
echo "screenshots in $out"
