#!/usr/bin/env bash
# The Windows stage. Always: ledgora.exe cross-built with MinGW-w64 around stand-in runtime and
# plug-ins (preset windows-cross), run under Wine in Xvfb; they check what the real runtime cannot
# show (start failures, arguments, window messages). Then, where Qt for Windows has been built on this
# machine (scripts/build-qt-windows.sh, hours; CI never builds it), the real product (preset
# windows-qt): built, laid out in build/windows-qt/dist with the Qt it needs, and used under Wine
# against the reference server of the dev build. Extra arguments go to CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=qt-windows-env.sh
. "$top/scripts/qt-windows-env.sh"
cd "$top"

"$top/scripts/build.sh" windows-cross
ctest --preset windows-cross "$@"

if [ ! -f "$LEDGORA_QT_WINDOWS_PREFIX/ledgora-qt-windows.stamp" ]; then
    echo "test-windows.sh: no Qt for Windows at $LEDGORA_QT_WINDOWS_PREFIX: the real product is not built or tested (scripts/build-qt-windows.sh builds it, once per machine)"
    exit 0
fi
[ -x "$top/build/dev/server/ledgora-server" ] || "$top/scripts/build.sh" dev ledgora-server
cmake --preset windows-qt -DCMAKE_TOOLCHAIN_FILE="$LEDGORA_QT_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build --preset windows-qt
ctest --preset windows-qt "$@"
