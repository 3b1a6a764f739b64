#!/usr/bin/env bash
# Installs dependencies, builds and runs the application: a window when a display
# is present, otherwise headless (fixed frames, then a screenshot). Flags go to
# the program, e.g. --headless --frames 60 --screenshot shot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" none
exec "$root/build/none/tools/nxapp" "$@"
