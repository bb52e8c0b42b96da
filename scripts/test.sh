#!/usr/bin/env bash
# Every test from nothing: installs what is missing, builds the dev preset and runs CTest
# (unit, QML, wire, server, end-to-end and window tests; the window tests run under Xvfb), then the
# Windows host under Wine, then the whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer
# (preset asan), then each fuzz target for 30 s, then the Debian packages: built (scripts/package.sh),
# installed on this machine, the installed server and app run together, purged
# (packaging/test-packages.sh; as root, or through sudo). Each stage says how long it took.
# LEDGORA_TEST_ASAN=0 leaves out the sanitizer stage (for a quicker run by hand; CI keeps it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

stage "the dev build" "$top/scripts/build.sh" dev
stage "the dev suite" ctest --preset dev "$@"
stage "the Windows stage" "$top/scripts/test-windows.sh"
if [ "${LEDGORA_TEST_ASAN:-1}" != 0 ]; then
  stage "the sanitizer build" "$top/scripts/build.sh" asan
  stage "the sanitizer suite" ctest --preset asan "$@"
fi
stage "the fuzz stage" "$top/scripts/fuzz.sh" 30
stage "the package build" "$top/scripts/package.sh"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
stage "the package test" $SUDO "$top/packaging/test-packages.sh" "$top/dist-packages"
