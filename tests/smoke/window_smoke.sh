#!/usr/bin/env bash
# The real program in a real X window (Xvfb): it opens a 1280 x 720 window titled "Ledgora", keeps
# running, and draws something other than one flat colour; Xvfb offers no direct rendering, so the
# window is drawn by Qt Quick's software renderer and no OpenGL driver is loaded. Also: without its
# application module it exits with code 1 and says why.
set -euo pipefail
dist=$(cd "${1:?usage: window_smoke.sh DIST_DIR}" && pwd)
work=$(mktemp -d)
trap '[ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
export LEDGORA_BACKEND_HOST=127.0.0.1:1
unset QT_QPA_PLATFORM
# Under the sanitizer build: the leak checker's slow, exact unwinding on every allocation makes a
# software OpenGL driver's shader compiler (it allocates a lot) take minutes for a first frame, should
# one be loaded. The program is ended by a signal here, so no leak report would use those stacks.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=1"; fi

# Run from another folder: the tree must not depend on the current directory.
(cd / && exec "$dist/ledgora") >"$work/out.log" 2>&1 &
app_pid=$!

# The window and its first frame come when they come (a loaded machine, a sanitizer build): look
# for each for at most a minute and a half.
wid=""
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
  wid=$(xdotool search --name '^Ledgora$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "ledgora exited early:"; cat "$work/out.log"; exit 1; }
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window titled Ledgora appeared"; cat "$work/out.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 720 ] || { echo "window is ${WIDTH}x${HEIGHT}, not 1280x720"; exit 1; }
colours=0
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
  rm -f "$work/shot.png"
  import -window "$wid" "$work/shot.png" 2>"$work/import.err" || true
  colours=$(convert "$work/shot.png" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -gt 2 ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "ledgora exited early:"; cat "$work/out.log"; exit 1; }
  sleep 0.3
done
if [ "$colours" -le 2 ]; then
  echo "the window is blank ($colours colours); windows titled Ledgora: $(xdotool search --name '^Ledgora$' | tr '\n' ' ')"
  echo "the screen shows $(import -window root png:- 2>/dev/null | convert - -format '%k' info: 2>/dev/null) colours"
  cat "$work/import.err" "$work/out.log"
  if command -v gdb >/dev/null; then
    echo "where its threads are:"
    gdb -p "$app_pid" -batch -ex "thread apply all bt 25" 2>/dev/null | grep -E '^(Thread|#)' | cut -c1-200
  fi
  exit 1
fi
kill -0 "$app_pid" || { echo "ledgora died"; cat "$work/out.log"; exit 1; }
drivers=$(grep -oE '[^ /]*(_dri|libGLX_mesa|libEGL_mesa|libLLVM)[^ /]*$' "/proc/$app_pid/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$drivers" ] || { echo "OpenGL drivers loaded on an X server without direct rendering: $drivers"; exit 1; }
if [ -n "${SMOKE_SHOT:-}" ]; then cp "$work/shot.png" "$SMOKE_SHOT"; fi
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
app_pid=""

# Without data/app.so the runtime cannot create the view.
mkdir -p "$work/broken/data"
cp "$dist"/ledgora "$dist"/*.so "$work/broken/"
set +e
"$work/broken/ledgora" >"$work/broken.out" 2>"$work/broken.err"
code=$?
set -e
[ "$code" = 1 ] || { echo "exit code without module: $code"; exit 1; }
grep -qx 'Failed to create view controller.' "$work/broken.err" || { echo "missing message"; cat "$work/broken.err"; exit 1; }
echo "window smoke test passed"
