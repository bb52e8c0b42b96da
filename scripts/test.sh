#!/usr/bin/env bash
# Every test from nothing: installs what is missing, builds the dev preset and runs CTest
# (unit, QML, wire, server, end-to-end and window tests; the window tests run under Xvfb), then the
# Windows host under Wine, then each fuzz target for 30 s, then the Debian packages: built
# (scripts/package.sh), installed on this machine, the installed server and app run together, purged
# (packaging/test-packages.sh; as root, or through sudo).
# LEDGORA_TEST_ASAN=1 adds the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer
# (preset asan); it is not yet part of the default run because it has not been seen clean.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" dev
cd "$top"
ctest --preset dev "$@"
"$top/scripts/test-windows.sh"
if [ "${LEDGORA_TEST_ASAN:-0}" = 1 ]; then
  "$top/scripts/build.sh" asan
  ctest --preset asan "$@"
fi
"$top/scripts/fuzz.sh" 30
package_start=$SECONDS
"$top/scripts/package.sh"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO "$top/packaging/test-packages.sh" "$top/dist-packages"
echo "test.sh: the package stage took $((SECONDS - package_start)) s"
