#!/usr/bin/env bash
# Builds the Debian packages ledgora (the app) and ledgora-server (the backend as a systemd service)
# into dist-packages/, with the release preset's settings in build/package. The cache starts afresh
# on every run, so no setting of an earlier run slips into a package; objects are rebuilt only when
# they changed. Arguments are cache settings of the release, for example
#   scripts/package.sh -DLEDGORA_BACKEND_HOST=api.ledgora.example
# (the animation addresses follow the backend host unless given too).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cd "$top"
cmake --preset package --fresh "$@" >/dev/null
cmake --build --preset package --target ledgora ledgora-server ledgora_icons
rm -rf build/package/packages dist-packages
(cd build/package && cpack --config CPackConfig.cmake >/dev/null)
mkdir -p dist-packages
cp build/package/packages/*.deb dist-packages/
for deb in dist-packages/*.deb; do
  printf '%s\t%s bytes, installed %s KiB\n' "$deb" "$(stat -c %s "$deb")" "$(dpkg-deb -f "$deb" Installed-Size)"
done
