#!/usr/bin/env bash
# Installs dependencies, builds and runs the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" none
exec "$root/build/none/tools/nxkit" "$@"
