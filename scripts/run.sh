#!/usr/bin/env bash
# Installs dependencies, builds the application and the sample bundle it reads, and
# runs it: a window when a display is present, otherwise headless (fixed frames,
# then a screenshot; a screenshot that cannot be written fails the run). Flags go to
# the program, e.g. --headless --frames 60 --screenshot shot.png. The files come from
# $NXKIT_ASSETS, by default the generated bundle build/none/bundle.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" none nxapp_program
export NXKIT_ASSETS=${NXKIT_ASSETS:-$root/build/none/bundle}
exec "$root/build/none/tools/nxapp" "$@"
