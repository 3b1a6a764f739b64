#!/usr/bin/env bash
# Builds the whole tree with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz, then runs every libFuzzer target for SECONDS (default 60), starting
# from its corpus in fuzz/corpus/<name>, JOBS targets at a time (default one per core;
# -j N or FUZZ_JOBS=N). Prints one line per target as it ends; exits non-zero when any
# target found a fault. New inputs go to build/fuzz/corpus/<name>, faulting inputs and
# the end of each target's output to build/fuzz/findings/.
# Usage: scripts/fuzz.sh [-j JOBS] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/fuzz.sh [-j JOBS] [SECONDS]" >&2
  exit 2
}
jobs=${FUZZ_JOBS:-$(nproc)}
if [ "${1:-}" = "-j" ]; then
  [ $# -ge 2 ] || usage
  jobs=$2
  shift 2
fi
seconds=${1:-60}
[ $# -le 1 ] || usage
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  usage
fi
"$root/scripts/install-deps.sh"
dir="$root/build/fuzz"
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DNX_BUILD_FUZZ=ON -DNX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export UBSAN_OPTIONS="print_stacktrace=1"
findings="$dir/findings"
mkdir -p "$findings"

# One target; prints its line, fails when it found a fault.
run_target() {
  local name=$1
  local work="$dir/corpus/$name"
  local log="$findings/$name.log"
  mkdir -p "$work"
  # targets running side by side must not share saved files
  export NXKIT_HOME="$dir/fuzz-home/$name"
  # the first folder takes new inputs, so the committed seeds stay as they are; the
  # targets log every input they refuse, so only the end of the output is kept
  if "$dir/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       "$work" "$root/fuzz/corpus/$name" 2>&1 | tail -n 5000 >"$log"; then
    local runs coverage
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    coverage=$(grep -a -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    echo "$name: clean, ${runs:-?} runs, coverage ${coverage:-?}"
  else
    local artifact
    artifact=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
    echo "$name: FAULT, input ${artifact:-(none written)}, log $log"
    return 1
  fi
}

failed=0
running=0
for source in "$root"/fuzz/*_fuzz.cpp; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$(basename "$source" .cpp)" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
