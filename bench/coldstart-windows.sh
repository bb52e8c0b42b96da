#!/usr/bin/env bash
# Cold start of the real ledgora.exe under Wine against a bare Qt Quick Controls window
# (bench/coldstart/bare_window) built with the same Qt for Windows, run alternately in one Xvfb, both
# drawn by Qt Quick's software renderer (Direct3D 11 fails under Wine): the time from exec to the first
# non-blank window content as the X server sees it (bench/coldstart/first_frame.c) and the peak
# resident memory. Then the size of the program folder. Needs Qt for Windows
# (scripts/build-qt-windows.sh).
#
#   bench/coldstart-windows.sh [RUNS]     RUNS timed runs of each program (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/qt-windows-env.sh
. "$top/scripts/qt-windows-env.sh"
runs=${1:-5}
out="$top/build/windows-qt/coldstart"
toolchain="$LEDGORA_QT_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"

if [ "${COLDSTART_INNER:-}" != 1 ]; then
  [ -f "$toolchain" ] || { echo "no Qt for Windows at $LEDGORA_QT_WINDOWS_PREFIX (scripts/build-qt-windows.sh)" >&2; exit 1; }
  cd "$top"
  cmake --preset windows-qt -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
  cmake --build --preset windows-qt >/dev/null
  cmake -S bench/coldstart/bare_window -B "$out/bare_window" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
  cmake --build "$out/bare_window" >/dev/null
  gxx=x86_64-w64-mingw32-g++-posix
  python3 host/windows/deploy_qt.py --dist "$out/bare_window" --qt-prefix "$LEDGORA_QT_WINDOWS_PREFIX" \
    --qml-source bench/coldstart/bare_window \
    --runtime-dir "$(dirname "$($gxx -print-file-name=libstdc++-6.dll)")" \
    --runtime-dir "$(dirname "$($gxx -print-file-name=libwinpthread-1.dll)")"
  cc -O2 -std=c11 -Wall -Wextra bench/coldstart/first_frame.c -o "$out/first_frame" -lX11 -lXdamage
  tests/windows/run-under-wine.sh --prepare
  COLDSTART_INNER=1 exec tests/windows/run-under-wine.sh --x11 "$0" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LEDGORA_BACKEND_HOST=127.0.0.1:9
# One Wine server for all runs, started before the first (a running one is kept).
wineserver -p || true
# Wine passes no QT_ variable from this environment to a Windows program: Qt's goes through the
# user's Windows environment.
wine reg add 'HKCU\Environment' /v QT_QUICK_BACKEND /t REG_SZ /d software /f >/dev/null 2>&1
# The login screen, as on a first start: no stored user.
wine reg delete 'HKCU\Software\Ledgora\Ledgora' /f >/dev/null 2>&1 || true
results="$work/results"
: >"$results"

measure() { # name program.exe
  local probe="$work/$1.probe"
  "$out/first_frame" -s 1000 -t 60000 -i 48 -- wine "$2" >"$probe" 2>"$work/$1.log" || {
    cat "$work/$1.log" >&2
    echo "$1: no first frame" >&2
    exit 1
  }
  echo "$1 $(awk '$1 == "first_frame_ms" {print $2}' "$probe") $(awk '$1 == "peak_rss_kb" {print $2}' "$probe")" >>"$results"
}

measure bare "$out/bare_window/bare_window.exe" && measure ledgora "$top/build/windows-qt/dist/ledgora.exe" && : >"$results"
for _ in $(seq 1 "$runs"); do
  measure bare "$out/bare_window/bare_window.exe"
  measure ledgora "$top/build/windows-qt/dist/ledgora.exe"
done

python3 - "$results" "$top/build/windows-qt/dist" <<'PY'
import os, statistics, sys
data = {}
for line in open(sys.argv[1]):
    name, first, rss = line.split()
    data.setdefault(name, []).append((float(first), int(rss)))
for name in ("bare", "ledgora"):
    firsts = sorted(r[0] for r in data[name])
    print(f"{name:8} first frame ms: min {firsts[0]:7.1f}  median {statistics.median(firsts):7.1f}  max {firsts[-1]:7.1f};"
          f" peak RSS MB median {statistics.median(r[1] for r in data[name]) / 1024:.1f}")
pairs = list(zip(data["bare"], data["ledgora"]))
ratios = sorted(l[0] / b[0] for b, l in pairs)
ratio = statistics.median(ratios)
print(f"start ratio ledgora/bare (median of {len(pairs)} pairs): {ratio:.2f}x (pairs {ratios[0]:.2f}-{ratios[-1]:.2f}); "
      f"goal <= 1.3x: {'met' if ratio <= 1.3 else 'NOT met'}")
size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(sys.argv[2]) for f in fs)
print(f"program folder: {size / 1e6:.1f} MB unpacked; goal <= 60 MB: {'met' if size <= 60e6 else 'NOT met'}")
PY
