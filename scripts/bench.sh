#!/usr/bin/env bash
# Builds the benchmarks optimised into build/bench, runs every program there and prints each goal line they
# print, one a line ending in "met" or "not met"; exits 1 when a goal is not met or a program gives none.
# Usage: scripts/bench.sh [--repeat N] [NAME...]   (NAME: only those programs, e.g. md5_bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
repeat=1
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat)
      repeat=${2:-}
      shift 2 || { echo "--repeat needs a count" >&2; exit 2; }
      ;;
    -h | --help)
      sed -n '2,4p' "$0"
      exit 0
      ;;
    *)
      names+=("$1")
      shift
      ;;
  esac
done
if ! [[ "$repeat" =~ ^[1-9][0-9]*$ ]]; then
  echo "--repeat needs a count of 1 or more, not '$repeat'" >&2
  exit 2
fi

export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNX_SANITIZE=none -DNX_BUILD_BENCH=ON >/dev/null
fi
logs="$dir/logs"
mkdir -p "$logs" "$dir/home"
# the benchmarks and the whole sample bundle they read (the signed files are targets of their own)
if ! cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target bench/all nxbuild_generated/all \
  >"$logs/build.log" 2>&1; then
  tail -40 "$logs/build.log" >&2
  echo "the benchmarks did not build, see $logs/build.log" >&2
  exit 1
fi

# every program in the folder, so that a new benchmark runs without being listed here
programs=()
for program in "$dir"/bench/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  if [ ${#names[@]} -gt 0 ] && [[ ! " ${names[*]} " =~ " $name " ]]; then
    continue
  fi
  programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark program in $dir/bench (or none of those named)" >&2
  exit 1
fi

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME="$dir/home"
# the goal line form of bench/RatioReporter.h: "<what>: 0.84x <peer> (goal: at most 0.80x) not met"
goal='^(.*): (-?[0-9.]+)x (.*) \(goal: at most ([0-9.]+)x\) (met|not met)$'
failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  lines="$logs/$name.goals"
  : >"$lines"
  for ((run = 1; run <= repeat; ++run)); do
    log="$logs/$name.$run.log"
    status=0
    "$program" >"$log" 2>&1 || status=$?
    # the console reporter's colour codes would stick to the start of a goal line
    sed -i 's/\x1b\[[0-9;]*m//g' "$log"
    if [ "$status" -ne 0 ]; then
      echo "$name: exited with $status, see $log: not met"
      failed=1
      continue 2
    fi
    grep -E "$goal" "$log" >>"$lines" || true
  done
  if [ ! -s "$lines" ]; then
    echo "$name: printed no goal line, see $logs/$name.1.log: not met"
    failed=1
    continue
  fi
  # each goal's median run over the repeats (the lower of the two middle ones for an even count), with the
  # verdict that run's program gave, in the order the program prints the goals
  summary=$(awk -v name="$name" '
    match($0, /: -?[0-9.]+x /) {
      key = substr($0, 1, RSTART - 1)
      if (!(key in count)) order[++keys] = key
      n = ++count[key]
      ratios[key, n] = substr($0, RSTART + 2) + 0
      lines[key, n] = $0
    }
    END {
      for (k = 1; k <= keys; ++k) {
        key = order[k]
        n = count[key]
        for (i = 1; i <= n; ++i) sorted[i] = i
        for (i = 2; i <= n; ++i)
          for (j = i; j > 1 && ratios[key, sorted[j - 1]] > ratios[key, sorted[j]]; --j) {
            t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
          }
        print name ": " lines[key, sorted[int((n + 1) / 2)]]
      }
    }' "$lines")
  echo "$summary"
  if grep -q ' not met$' <<<"$summary"; then
    failed=1
  fi
done
exit "$failed"
