#!/usr/bin/env bash
# The Windows host's tests: cross-builds ledgora.exe with MinGW-w64 (preset windows-cross, with a
# stand-in runtime and plug-ins) and runs it under Wine in Xvfb. Extra arguments go to CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" windows-cross
cd "$top"
ctest --preset windows-cross "$@"
