#!/usr/bin/env bash
# Installs what is missing, then configures and builds the given preset (default: dev), all of it or
# only the targets named after the preset.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-dev}
shift || true
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
"$top/scripts/install-deps.sh"
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
