#!/usr/bin/env bash
# Builds the whole tree with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz, then runs every libFuzzer target for SECONDS (default 60), starting
# from its corpus in fuzz/corpus/<name>. Prints one line per target; exits non-zero when
# any target found a fault. New inputs go to build/fuzz/corpus/<name>, faulting inputs
# and the end of each target's output to build/fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
"$root/scripts/install-deps.sh"
dir="$root/build/fuzz"
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DNX_BUILD_FUZZ=ON -DNX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export NXKIT_HOME="$dir/fuzz-home"
export UBSAN_OPTIONS="print_stacktrace=1"
findings="$dir/findings"
mkdir -p "$findings"
failed=0
for source in "$root"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  work="$dir/corpus/$name"
  log="$findings/$name.log"
  mkdir -p "$work"
  # the first folder takes new inputs, so the committed seeds stay as they are; the
  # targets log every input they refuse, so only the end of the output is kept
  if "$dir/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       "$work" "$root/fuzz/corpus/$name" 2>&1 | tail -n 5000 >"$log"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    echo "$name: clean, ${runs:-?} runs, coverage ${coverage:-?}"
  else
    artifact=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
    echo "$name: FAULT, input ${artifact:-(none written)}, log $log"
    failed=1
  fi
done
exit "$failed"
