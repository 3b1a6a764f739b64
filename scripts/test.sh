#!/usr/bin/env bash
# Installs dependencies, builds and runs the whole test suite, then checks the commands the docs show.
# Usage: scripts/test.sh [--sanitize address|thread] [extra ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=none
if [ "${1:-}" = "--sanitize" ]; then sanitize=$2; shift 2; fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$sanitize"
# the layers of docs/architecture.md: every include and link points down, and no library cycle
python3 "$root/scripts/check-layers.py" --build "$root/build/$sanitize"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
export_sanitizer_env "$sanitize"
cd "$root/build/$sanitize"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
# the docs' commands after a whole run only: a run of chosen tests is a quick look at a few
if [ $# -eq 0 ]; then
  "$root/scripts/check-docs.py" "$root/build/$sanitize"
fi
