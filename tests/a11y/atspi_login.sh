#!/usr/bin/env bash
# The login screen as a screen reader on Linux meets it: the real program in a real X window (Xvfb),
# its accessibility tree read over AT-SPI, the desktop's accessibility bus, by Debian's pyatspi. Run
# it inside its own D-Bus session: dbus-run-session -- atspi_login.sh DIST_DIR
set -euo pipefail
dist=$(cd "${1:?usage: atspi_login.sh DIST_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap '[ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null; rm -rf "$work"' EXIT

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "no D-Bus session: run inside dbus-run-session"; exit 1; }
# The accessibility bus, started now rather than on the first client's call.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
export LEDGORA_BACKEND_HOST=127.0.0.1:1 LEDGORA_PLATFORM=windows
# Qt bridges to AT-SPI once a screen reader asks for it; here nobody runs one, so it is asked to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd / && exec "$dist/ledgora") >"$work/app.log" 2>&1 &
app_pid=$!

# Debian's interpreter: another python3 earlier on PATH may lack pyatspi.
if ! /usr/bin/python3 "$here/atspi_login.py" "$app_pid"; then
  echo "--- ledgora's output:"; cat "$work/app.log"
  echo "--- the accessibility bus:"; cat "$work/bus.log"
  exit 1
fi
