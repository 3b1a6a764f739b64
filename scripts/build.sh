#!/usr/bin/env bash
# Configures and builds incrementally; with targets, only those and what they need.
# Usage: scripts/build.sh [none|address|thread] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${1:-none}
shift || true
dir="$root/build/$sanitize"
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
# CI keeps no debugger sessions: leaving out debug info saves about a third of a cold build
flags=()
if [ "${CI:-}" = true ]; then
  flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DNX_SANITIZE="$sanitize" "${flags[@]}" >/dev/null
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
