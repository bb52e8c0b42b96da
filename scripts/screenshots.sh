#!/usr/bin/env bash
# Renders every screen and dialog in both layouts (compact and desktop) to PNG files under
# screenshots/ (or the folder given), on a virtual X display; then every place the keyboard reaches
# with the focus ring shown (<layout>-focus-*.png).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/screenshots}
"$top/scripts/build.sh" dev >/dev/null
tool="$top/build/dev/tests/screens/ledgora_screenshots"
mkdir -p "$out"
for platform in other windows; do
  LEDGORA_PLATFORM=$platform QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" "$tool" "$out" 1280x720
  # Keys reach only an active window, which no window becomes under Xvfb without a window manager:
  # the focus shots are drawn offscreen (by the same software renderer).
  LEDGORA_PLATFORM=$platform QT_QPA_PLATFORM=offscreen "$tool" "$out" 1280x720 --focus
done
# The compact layout at a phone-like size as well.
LEDGORA_PLATFORM=android QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" "$tool" "$out/phone" 360x740
echo "screenshots in $out"
