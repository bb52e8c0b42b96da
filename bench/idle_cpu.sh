#!/usr/bin/env bash
# Processor use of Ledgora standing idle on the home screen with both card animations playing, then
# with its window fully covered by another window, then with its window unmapped (what minimising
# does under X), 10 s each, read from /proc/<pid>/stat (user + system time) and given as a share of
# one core. The home screen's animations come from the reference server, started here on
# https://localhost:8443 with an empty database; a stored user id makes the app open on the home screen.
#
#   bench/idle_cpu.sh [SECONDS]       (default 10 s per state)
#   IDLE_SCREENSHOT=home.png bench/idle_cpu.sh    also saves the home screen as it plays
#
# Builds: the `release` preset's `ledgora`; the server from the same preset, or build/dev's when the
# release one is not built (the server's speed does not matter here).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}

if [ "${IDLE_INNER:-}" != 1 ]; then
  cd "$top"
  cmake --preset release >/dev/null
  cmake --build build/release --target ledgora >/dev/null
  IDLE_INNER=1 exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$0" "$seconds"
fi

server="$top/build/release/server/ledgora-server"
[ -x "$server" ] || server="$top/build/dev/server/ledgora-server"
[ -x "$server" ] || { echo "build ledgora-server first (release or dev preset)" >&2; exit 1; }
app="$top/build/release/dist/ledgora"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Ledgora" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nid=1\nname=Bench\n' >"$XDG_CONFIG_HOME/Ledgora/Ledgora.conf"

"$server" >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do grep -q '^listening on ' "$work/server.log" && break; sleep 0.1; done
grep -q '^listening on ' "$work/server.log" || { cat "$work/server.log"; echo "the server did not start" >&2; exit 1; }
export LEDGORA_BACKEND_HOST=localhost:8443
LEDGORA_EXTRA_CA_FILE=$(sed -n 's/^development CA: //p' "$work/server.log" | head -n1)
export LEDGORA_EXTRA_CA_FILE QT_QPA_PLATFORM=xcb

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Share of one core over the next $seconds seconds.
measure() {
  local from to
  from=$(cpu_ticks)
  sleep "$seconds"
  to=$(cpu_ticks)
  awk -v d=$((to - from)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

# Until both animations were fetched and their frames made (and the first-start work is over).
sleep 6
window=$(xdotool search --pid "$app_pid" --onlyvisible --name Ledgora | head -n1)
[ -n "$window" ] || { cat "$work/app.log"; echo "no Ledgora window" >&2; exit 1; }
if [ -n "${IDLE_SCREENSHOT:-}" ]; then
  xwd -silent -id "$window" | convert xwd:- "$IDLE_SCREENSHOT"
fi
echo "home screen, both animations playing: $(measure)% of a core over ${seconds} s"

xlogo -geometry 1600x1000+0+0 >/dev/null 2>&1 &
pids+=($!)
sleep 1
echo "window fully covered by another:      $(measure)% of a core over ${seconds} s"
kill "${pids[-1]}"
sleep 1

xdotool windowunmap "$window"
sleep 1
echo "window unmapped (minimised):           $(measure)% of a core over ${seconds} s"
xdotool windowmap "$window"
sleep 2
echo "shown again:                           $(measure)% of a core over ${seconds} s"
