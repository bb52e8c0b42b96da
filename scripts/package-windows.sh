#!/usr/bin/env bash
# The Windows installer and portable zip, by one command: builds the real Windows product (preset
# windows-qt, against the Qt for Windows that scripts/build-qt-windows.sh builds once per machine),
# lays out its program folder and packs it into
#   dist-packages/ledgora-<version>-x64.msi          per-machine install under Program Files\Ledgora
#   dist-packages/ledgora-<version>-windows-x64.zip  the program folder, to run from anywhere
# The version is the build's (the top CMakeLists.txt). With LEDGORA_SIGN_COMMAND set, ledgora.exe, the
# DLLs and the MSI are signed (docs/windows.md). Extra arguments are cache settings of the build, for
# example -DLEDGORA_BACKEND_HOST=api.ledgora.example.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=qt-windows-env.sh
. "$top/scripts/qt-windows-env.sh"
if [ ! -f "$LEDGORA_QT_WINDOWS_PREFIX/ledgora-qt-windows.stamp" ]; then
    echo "package-windows.sh: no Qt for Windows at $LEDGORA_QT_WINDOWS_PREFIX (scripts/build-qt-windows.sh builds it)" >&2
    exit 1
fi
"$top/scripts/install-deps.sh"
cd "$top"
cmake --preset windows-qt -DCMAKE_TOOLCHAIN_FILE="$LEDGORA_QT_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" "$@" >/dev/null
cmake --build --preset windows-qt --target windows_packages
mkdir -p dist-packages
rm -f dist-packages/ledgora-*-x64.msi dist-packages/ledgora-*-windows-x64.zip
cp build/windows-qt/packages/ledgora-*-x64.msi build/windows-qt/packages/ledgora-*-windows-x64.zip dist-packages/
ls -l dist-packages/ledgora-*-x64.msi dist-packages/ledgora-*-windows-x64.zip
