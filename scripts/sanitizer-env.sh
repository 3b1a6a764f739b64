# shellcheck shell=bash
# Sourced by the scripts that run tests: the sanitizer settings of a build mode (none, address or thread).
# Leak detection stays on whatever the caller's environment says (the last setting wins); Mesa's own threads are not
# instrumented, so their races are suppressed.
export_sanitizer_env() {
  local mode=$1 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if [ "$mode" = address ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/scripts/lsan.supp"
  fi
  if [ "$mode" = thread ]; then
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
  fi
}
