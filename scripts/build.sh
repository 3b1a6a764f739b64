#!/usr/bin/env bash
# Configures and builds incrementally. Usage: scripts/build.sh [none|address|thread]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${1:-none}
dir="$root/build/$sanitize"
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DNX_SANITIZE="$sanitize" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)"
