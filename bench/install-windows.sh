#!/usr/bin/env bash
# The Windows installer's figures: the MSI's and the zip's size, the installed size, and the time of
# a silent per-machine install (msiexec /i /qn) and of its removal under Wine, RUNS times each in a
# Wine prefix of its own. Builds the packages first (scripts/package-windows.sh's target). Needs Qt
# for Windows (scripts/build-qt-windows.sh).
#
#   bench/install-windows.sh [RUNS]     (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/qt-windows-env.sh
. "$top/scripts/qt-windows-env.sh"
runs=${1:-5}
packages="$top/build/windows-qt/packages"
export LEDGORA_WINE_PREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/ledgora/wine-prefix-bench-install"

if [ "${INSTALL_BENCH_INNER:-}" != 1 ]; then
  toolchain="$LEDGORA_QT_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
  [ -f "$toolchain" ] || { echo "no Qt for Windows at $LEDGORA_QT_WINDOWS_PREFIX (scripts/build-qt-windows.sh)" >&2; exit 1; }
  cd "$top"
  cmake --preset windows-qt -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
  cmake --build --preset windows-qt --target windows_packages >/dev/null
  "$top/tests/windows/run-under-wine.sh" --prepare
  INSTALL_BENCH_INNER=1 exec "$top/tests/windows/run-under-wine.sh" --x11 "$0" "$runs"
fi

msi=$(ls "$packages"/ledgora-*-x64.msi)
zip=$(ls "$packages"/ledgora-*-windows-x64.zip)
msi_w=$(winepath -w "$msi")
target="$WINEPREFIX/drive_c/Program Files/Ledgora"
ms() { date +%s%3N; }
installs=() removals=()
for _ in $(seq "$runs"); do
  start=$(ms); wine msiexec /i "$msi_w" /qn; installs+=($(($(ms) - start)))
  [ -f "$target/ledgora.exe" ] || { echo "the install left no ledgora.exe" >&2; exit 1; }
  start=$(ms); wine msiexec /x "$msi_w" /qn; removals+=($(($(ms) - start)))
  [ ! -e "$target" ] || { echo "the removal left $target" >&2; exit 1; }
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf 'MSI            %s bytes (%s)\n' "$(stat -c %s "$msi")" "$(basename "$msi")"
printf 'zip            %s bytes (%s)\n' "$(stat -c %s "$zip")" "$(basename "$zip")"
printf 'installed      %s bytes in %s files\n' "$(find "$packages/stage" -type f -printf '%s\n' | awk '{s += $1} END {print s}')" "$(find "$packages/stage" -type f | wc -l)"
printf 'install        median %s ms of %s runs (%s)\n' "$(median "${installs[@]}")" "$runs" "${installs[*]}"
printf 'removal        median %s ms of %s runs (%s)\n' "$(median "${removals[@]}")" "$runs" "${removals[*]}"
