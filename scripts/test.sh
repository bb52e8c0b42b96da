#!/usr/bin/env bash
# Every test from nothing: installs what is missing, builds the dev preset and runs CTest
# (unit, QML, wire, server, end-to-end and window tests; the window tests run under Xvfb), then the
# whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target 30 s.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" dev
cd "$top"
ctest --preset dev "$@"
"$top/scripts/test-windows.sh"
"$top/scripts/build.sh" asan
ctest --preset asan "$@"
"$top/scripts/fuzz.sh" 30
