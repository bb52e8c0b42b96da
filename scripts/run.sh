#!/usr/bin/env bash
# Builds Ledgora, starts the reference server on https://localhost:8443 as its backend (trusting the
# server's development CA), runs the app, and stops the server when the app closes.
# LEDGORA_BACKEND_HOST set beforehand points the app at another backend and starts no server.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" release ledgora ledgora-server
build="$top/build/release"

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT INT TERM

if [ -z "${LEDGORA_BACKEND_HOST:-}" ]; then
  log=$(mktemp)
  "$build/server/ledgora-server" >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$log" && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$log"; echo "the reference server did not start" >&2; exit 1; }
    sleep 0.1
  done
  grep -q '^listening on ' "$log" || { cat "$log"; echo "the reference server did not start" >&2; exit 1; }
  ca=$(sed -n 's/^development CA: //p' "$log" | head -n1)
  export LEDGORA_BACKEND_HOST=localhost:8443
  [ -n "$ca" ] && export LEDGORA_EXTRA_CA_FILE="$ca"
  echo "backend: https://$LEDGORA_BACKEND_HOST (server log: $log)"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; running Ledgora on a virtual one (Xvfb). Start it from a desktop session to see it." >&2
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/dist/ledgora" "$@"
else
  "$build/dist/ledgora" "$@"
fi
