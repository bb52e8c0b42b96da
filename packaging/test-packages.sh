#!/usr/bin/env bash
# The packages as a user and an operator get them. Needs root (it installs them on this machine):
#  1. lintian finds no error or warning in either package;
#  2. both install with apt, which resolves their dependencies; the desktop entry, the AppStream data,
#     the icons, the settings file (every variable the server reads described in it) and the unit are
#     where they belong and valid;
#  3. the installed server starts as its systemd unit starts it: the unit's ExecStart, with its
#     Environment= and EnvironmentFile= settings and umask, as an unprivileged user, its state folder
#     a temporary one (%S) and a free port; it serves HTTPS with the development CA it made;
#  4. the installed /usr/bin/ledgora, pointed at that server, opens its window "Ledgora" under Xvfb,
#     draws the login screen (not one flat colour) and says once at start that its backend is
#     redirected;
#  5. both purge cleanly: nothing is left under /usr/lib/ledgora, nor their settings, unit or links.
# Usage: test-packages.sh [DIR]   (DIR holds ledgora_*.deb and ledgora-server_*.deb; default
# dist-packages). PACKAGE_SHOT=FILE keeps the screenshot.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$top/dist-packages}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "test-packages.sh: installs packages, run it as root" >&2; exit 1; }

fail() { echo "package test: $*" >&2; exit 1; }
shopt -s nullglob
app_debs=("$dir"/ledgora_*.deb)
server_debs=("$dir"/ledgora-server_*.deb)
[ ${#app_debs[@]} -eq 1 ] && [ ${#server_debs[@]} -eq 1 ] ||
  fail "expected one ledgora_*.deb and one ledgora-server_*.deb in $dir"
shopt -u nullglob

work=$(mktemp -d)
chmod 755 "$work"
installed=0
server_pid="" app_pid="" xvfb_pid=""
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=600 -qq "$@"; }
cleanup() {
  for pid in "$app_pid" "$server_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  # A failed run leaves nothing installed either.
  [ "$installed" = 1 ] && apt_get purge -y ledgora ledgora-server >/dev/null 2>&1
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

echo "== lintian"
lintian --fail-on error,warning --tag-display-limit 0 "${app_debs[0]}" "${server_debs[0]}" ||
  fail "lintian reports errors or warnings"

echo "== install"
# Readable by apt's own user, so that it needs no unsandboxed download.
cp "${app_debs[0]}" "${server_debs[0]}" "$work/"
chmod 644 "$work"/*.deb
installed=1
apt_get install -y "$work/$(basename "${app_debs[0]}")" "$work/$(basename "${server_debs[0]}")" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
for p in ledgora ledgora-server; do
  dpkg-query -W -f='${Status}' "$p" | grep -q 'install ok installed' || fail "$p is not installed"
done

echo "== installed files"
[ "$(readlink -f /usr/bin/ledgora)" = /usr/lib/ledgora/ledgora ] || fail "/usr/bin/ledgora does not start /usr/lib/ledgora/ledgora"
for f in /usr/lib/ledgora/libledgora_runtime.so /usr/lib/ledgora/data/app.so /usr/lib/ledgora/data/assets/Tajawal-OFL.txt \
  /usr/bin/ledgora-server /etc/default/ledgora-server /lib/systemd/system/ledgora-server.service; do
  [ -e "$f" ] || fail "$f is missing"
done
desktop=$(dpkg -L ledgora | grep '^/usr/share/applications/.*\.desktop$') || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "$desktop is not valid"
grep -qx 'Name=Ledgora' "$desktop" && grep -q '^Name\[ar\]=' "$desktop" || fail "the desktop entry lacks its English or Arabic name"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "the desktop entry is not in Office;Finance"
metainfo=$(dpkg -L ledgora | grep '^/usr/share/metainfo/.*\.metainfo\.xml$') || fail "no AppStream metainfo"
appstreamcli validate --no-net "$metainfo" || fail "$metainfo does not validate"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 128 256 512; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "$icon is missing or not ${size}x${size}"
done
[ "$(stat -c '%a %U' /etc/default/ledgora-server)" = "600 root" ] || fail "/etc/default/ledgora-server is not root's alone"
# Every variable the installed server reads is described (and offered, commented out) in its settings.
variables=$(/usr/bin/ledgora-server --help | grep -oE 'LEDGORA_SERVER_[A-Z_]+' | sort -u)
[ -n "$variables" ] || fail "ledgora-server --help names no variable"
for v in $variables; do
  grep -q "^#$v=" /etc/default/ledgora-server || fail "/etc/default/ledgora-server does not describe $v"
done
unit=/lib/systemd/system/ledgora-server.service
for setting in DynamicUser=yes StateDirectory=ledgora-server ProtectSystem=strict ProtectHome=yes \
  NoNewPrivileges=yes Restart=on-failure EnvironmentFile=-/etc/default/ledgora-server; do
  grep -qx "$setting" "$unit" || fail "the unit lacks $setting"
done
# Enabled on installation (the postinst), whether or not systemd runs here.
[ -L /etc/systemd/system/multi-user.target.wants/ledgora-server.service ] || fail "the service was not enabled"
systemd-analyze verify --man=no "$unit" >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "systemd-analyze verify failed"; }

echo "== server, as the unit starts it"
state="$work/state"
mkdir -p "$state/ledgora-server"
chown nobody:nogroup "$state/ledgora-server"
chmod 700 "$state/ledgora-server"
# systemd's order: Environment=, then EnvironmentFile= (whose values win); then this test's free port.
environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
while IFS= read -r assignment; do
  environment+=("${assignment//%S/$state}")
done < <(sed -n 's/^Environment=//p' "$unit")
env_file=$(sed -n 's/^EnvironmentFile=-\{0,1\}//p' "$unit")
if [ -f "$env_file" ]; then
  while IFS= read -r line; do
    value=${line#*=}
    value=${value#\"}
    value=${value%\"}
    environment+=("${line%%=*}=$value")
  done < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$env_file" || true)
fi
environment+=(LEDGORA_SERVER_PORT=0)
read -r -a exec_start < <(sed -n 's/^ExecStart=//p' "$unit")
umask_value=$(sed -n 's/^UMask=//p' "$unit")
[ -x "${exec_start[0]}" ] || fail "ExecStart ${exec_start[0]} is not an installed program"
(cd / && exec env -i "${environment[@]}" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  sh -c "umask ${umask_value:-0022} && exec \"\$@\"" ledgora-server "${exec_start[@]}") >"$work/server.log" 2>&1 &
server_pid=$!
wait_for 300 grep -q '^listening on ' "$work/server.log" || { cat "$work/server.log"; fail "the server did not start"; }
port=$(sed -n 's/^listening on https:\/\/127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.log")
ca=$(sed -n 's/^development CA: //p' "$work/server.log")
[ -n "$port" ] && [ "$ca" = "$state/ledgora-server/dev-ca.pem" ] || { cat "$work/server.log"; fail "the server did not listen on 127.0.0.1 with its CA in the state folder"; }
[ "$(stat -c '%U %a' "$state/ledgora-server/ledgora.sqlite3")" = "nobody 600" ] || fail "the database is not the service user's alone"
curl -sf --cacert "$ca" "https://127.0.0.1:$port/api/update" >"$work/update.json" || fail "the server does not answer over HTTPS"

echo "== app, installed, under Xvfb"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p -m 700 "$work/home"
(cd / && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home" DISPLAY="$DISPLAY" \
  PATH=/usr/bin:/bin LEDGORA_BACKEND_HOST="127.0.0.1:$port" LEDGORA_EXTRA_CA_FILE="$ca" \
  /usr/bin/ledgora) >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
app_alive() {
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.err"; fail "ledgora exited"; }
}
find_window() {
  app_alive
  wid=$(xdotool search --name '^Ledgora$' 2>/dev/null | head -n1) && [ -n "$wid" ]
}
wait_for 600 find_window || fail "no window named Ledgora appeared"
# Drawn: more than a flat colour or two (the login screen's logo, texts and fields).
drawn() {
  app_alive
  import -window "$wid" "$work/shot.png" 2>/dev/null &&
    [ "$(convert "$work/shot.png" -format '%k' info:)" -gt 16 ]
}
wait_for 300 drawn || fail "the window stayed blank"
[ -n "${PACKAGE_SHOT:-}" ] && cp "$work/shot.png" "$PACKAGE_SHOT"
warning="warning: the backend settings are overridden by the environment (LEDGORA_BACKEND_HOST=127.0.0.1:$port, LEDGORA_EXTRA_CA_FILE=$ca)"
[ "$(grep -c 'overridden by the environment' "$work/app.err")" = 1 ] && grep -qF "$warning" "$work/app.err" ||
  { cat "$work/app.err"; fail "no single start-up warning naming both overrides"; }
app_alive
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
kill -TERM "$server_pid"
wait "$server_pid" || { cat "$work/server.log"; fail "the server did not stop cleanly on SIGTERM"; }
server_pid=""

echo "== purge"
apt_get purge -y ledgora ledgora-server >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=0
for p in ledgora ledgora-server; do
  ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'installed' || fail "$p is still installed"
done
[ ! -e /usr/lib/ledgora ] || { find /usr/lib/ledgora | head; fail "/usr/lib/ledgora is still there"; }
for f in /usr/bin/ledgora /usr/bin/ledgora-server /etc/default/ledgora-server "$unit" "$desktop" "$metainfo" \
  /etc/systemd/system/multi-user.target.wants/ledgora-server.service; do
  [ ! -e "$f" ] && [ ! -L "$f" ] || fail "$f is still there"
done
echo "package test passed"
