#!/usr/bin/env bash
# Cold start of Ledgora against a bare Qt Quick Controls window (bench/coldstart/bare_window), both
# built in Release against the same Qt and run alternately under one Xvfb: the time from exec to the
# first non-blank window content as the X server sees it (bench/coldstart/first_frame.c), cross-checked
# with the time of Qt's first "frame rendered" line (QSG_RENDER_TIMING), and the peak resident memory.
# Under Xvfb Ledgora draws with Qt Quick's software renderer (the X server offers no direct rendering)
# while the bare window takes Qt's own choice, OpenGL rasterised on the processor; the bare window is
# also run on the software renderer (`bare-sw`). The verdict ("goal met") comes from Ledgora against
# `bare-sw`, the pair on the same renderer; the ratios against the other are printed for information.
#
#   bench/coldstart.sh [RUNS]        RUNS timed runs of each program (default 9, at least 7)
#
# Ledgora starts on its login screen (a fresh, empty preferences folder, so no backend is asked for
# anything). A first run of each program is not counted: it warms the page cache and fills the
# shader caches (Qt's and Mesa's, under a fresh XDG_CACHE_HOME), so both are timed as on any start
# after the first. Builds: the `release` preset (target `ledgora`), the bare window and the
# probe under build/release/coldstart/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
[ "$runs" -ge 7 ] || { echo "at least 7 runs of each" >&2; exit 1; }
out="$top/build/release/coldstart"

if [ "${COLDSTART_INNER:-}" != 1 ]; then
  cd "$top"
  cmake --preset release >/dev/null
  cmake --build build/release --target ledgora >/dev/null
  cmake -S bench/coldstart/bare_window -B "$out/bare_window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$out/bare_window" >/dev/null
  mkdir -p "$out"
  cc -O2 -std=c11 -Wall -Wextra bench/coldstart/first_frame.c -o "$out/first_frame" -lX11 -lXdamage
  COLDSTART_INNER=1 exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$0" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same clean environment for both: no stored user, no backend, X11.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LEDGORA_BACKEND_HOST=127.0.0.1:9
# The software render loop reports its frames only through the logging categories.
export QSG_RENDER_TIMING=1 QT_LOGGING_RULES='qt.scenegraph.time.*=true' \
  QT_MESSAGE_PATTERN='%{time boot} [%{category}] %{message}'

bare="$out/bare_window/bare_window"
ledgora="$top/build/release/dist/ledgora"
results="$work/results"
: >"$results"

# One run: appends "<name> <first frame ms> <qt frame ms> <peak rss kb> <processor ms>". Arguments
# after the program are NAME=VALUE settings of its environment.
measure() {
  local name=$1 program=$2 log="$work/$1.log" probe="$work/$1.probe"
  env "${@:3}" "$out/first_frame" -s 1000 -t 30000 -- "$program" >"$probe" 2>"$log" || {
    cat "$log" >&2
    echo "$name: no first frame" >&2
    exit 1
  }
  local exec_ms first rss qt cpu
  exec_ms=$(awk '$1 == "exec_boot_ms" {print $2}' "$probe")
  first=$(awk '$1 == "first_frame_ms" {print $2}' "$probe")
  rss=$(awk '$1 == "peak_rss_kb" {print $2}' "$probe")
  cpu=$(awk '$1 == "processor_ms" {print $2}' "$probe")
  # The first frame Qt reports as rendered (after the renderer has drawn something), on the same clock.
  qt=$(awk -v start="$exec_ms" '/time.renderer\]/ { drawn = 1 }
         drawn && /time.renderloop\]/ && /[Ff]rame rendered/ { printf "%.1f", $1 * 1000 - start; found = 1; exit }
         END { if (!found) print "nan" }' "$log")
  echo "$name $first $qt $rss $cpu" >>"$results"
}

# warm-up, not counted
measure bare "$bare" && measure bare-sw "$bare" QT_QUICK_BACKEND=software && measure ledgora "$ledgora" && : >"$results"
for _ in $(seq 1 "$runs"); do
  measure bare "$bare"
  measure bare-sw "$bare" QT_QUICK_BACKEND=software
  measure ledgora "$ledgora"
done

python3 - "$results" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
data = {}
for name, first, qt, rss, cpu in rows:
    data.setdefault(name, []).append((float(first), float(qt), int(rss), float(cpu)))
def stats(values):
    values = sorted(values)
    return f"min {values[0]:7.1f}  median {statistics.median(values):7.1f}  max {values[-1]:7.1f}"
for name in ("bare", "bare-sw", "ledgora"):
    runs = data[name]
    print(f"{name:8} first frame (X server) ms: {stats([r[0] for r in runs])}")
    print(f"{name:8} first frame (Qt)       ms: {stats([r[1] for r in runs])}")
    print(f"{name:8} processor time by then ms: {stats([r[3] for r in runs])}")
    print(f"{name:8} peak RSS               MB: {stats([r[2] / 1024 for r in runs])}")
print(f"runs: {len(data['ledgora'])} of each, alternately")

def ratios(base, index):
    pairs = list(zip(data[base], data["ledgora"]))
    values = sorted(l[index] / b[index] for b, l in pairs)
    return statistics.median(values), values[0], values[-1]

def line(label, base):
    start, cpu, rss = ratios(base, 0), ratios(base, 3), ratios(base, 2)
    print(f"{label}, ledgora/{base}, medians of pairs (lowest-highest): start {start[0]:.2f}x ({start[1]:.2f}-{start[2]:.2f}), "
          f"processor time {cpu[0]:.2f}x ({cpu[1]:.2f}-{cpu[2]:.2f}), peak RSS {rss[0]:.2f}x ({rss[1]:.2f}-{rss[2]:.2f})")
    return start[0], cpu[0], rss[0]

# The verdict compares like with like: the bare window on the software renderer Ledgora draws with
# here. The bare window on Qt's own choice (OpenGL on the processor) is shown for information.
start, cpu, rss = line("on the same renderer (verdict)", "bare-sw")
line("information only, bare window on Qt's own renderer", "bare")
verdict = lambda ok: "met" if ok else "NOT met"
print(f"goal start <= 1.2x: {verdict(start <= 1.2)}; goal processor time <= 1.3x: {verdict(cpu <= 1.3)}; "
      f"goal peak RSS <= 1.15x: {verdict(rss <= 1.15)} (all against bare-sw)")
EOF
