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
# leak detection stays on whatever the caller's environment says (the last setting wins)
if [ "$sanitize" = address ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/scripts/lsan.supp"
fi
# Mesa's own threads are not instrumented: their races are suppressed
if [ "$sanitize" = thread ]; then
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
fi
cd "$root/build/$sanitize"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
# the docs' commands after a whole run only: a run of chosen tests is a quick look at a few
if [ $# -eq 0 ]; then
  "$root/scripts/check-docs.py" "$root/build/$sanitize"
fi
