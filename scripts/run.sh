#!/usr/bin/env bash
# Installs dependencies, builds and runs the game: a window when a display is
# present, otherwise headless (fixed frames, then a screenshot). Flags go to the
# program, e.g. --headless --frames 300 --screenshot shot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" none
# the sample bundle the build generated, unless another is given
export NXKIT_ASSETS=${NXKIT_ASSETS:-$root/build/none/bundle}
exec "$root/build/none/tools/nxapp" "$@"
