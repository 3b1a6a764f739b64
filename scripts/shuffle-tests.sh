#!/usr/bin/env bash
# Runs every test binary of a built tree as one process: once in its own order, then shuffled and repeated for
# each seed, with the suite's environment. A test that leaves process-wide state behind fails here, not under ctest.
# Usage: scripts/shuffle-tests.sh [-j JOBS] [--repeat N] [--seeds "S1 S2 ..."] [BUILD_DIR] [BINARY...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SHUFFLE_JOBS:-4}
repeat=3
seeds="1 2 3"
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    *) break ;;
  esac
done
build=$(cd "${1:-$root/build/none}" && pwd)
shift || true
logs="$build/shuffle-logs"
# the build folder's name is its mode: build/address runs with the suite's leak settings
# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
export_sanitizer_env "$(basename "$build")"
rm -rf "$logs"
mkdir -p "$logs"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(find "$build/tests" -type f -name '*_tests' -perm -u+x -printf '%f\n' | sort)
fi

# one binary: its own order, then each seed; prints one line and fails when a run did
run_binary() {
  local name=$1 build=$2 logs=$3 repeat=$4 seeds=$5
  local binary
  binary=$(find "$build/tests" -type f -name "$name" -perm -u+x | head -n 1)
  local runs=("order:" )
  for seed in $seeds; do
    runs+=("seed $seed:--gtest_shuffle --gtest_repeat=$repeat --gtest_random_seed=$seed")
  done
  local failed=()
  for run in "${runs[@]}"; do
    local label=${run%%:*} args=${run#*:}
    local log="$logs/$name.${label// /-}.log"
    # shellcheck disable=SC2086 # the arguments are words
    if ! (cd "$build" && NXKIT_HOME="$build/test-home/$name" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
          timeout --kill-after=30 3600 "$binary" $args >"$log" 2>&1); then
      failed+=("$label ($(grep -c '^\[  FAILED  \].*ms)$' "$log" || true) failures, log $log)")
    fi
  done
  if [ ${#failed[@]} -eq 0 ]; then
    echo "$name: pass"
    return 0
  fi
  local IFS=';'
  echo "$name: FAIL in ${failed[*]}"
  return 1
}
export -f run_binary

status=0
printf '%s\n' "${names[@]}" |
  xargs -P "$jobs" -I{} bash -c 'run_binary "$@"' _ {} "$build" "$logs" "$repeat" "$seeds" || status=1
if [ $status -ne 0 ]; then
  echo "some binaries failed; their logs are in $logs"
fi
exit $status
