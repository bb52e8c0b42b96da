#!/usr/bin/env bash
# Runs a Windows test program under Wine, in an X server of its own (the CI has no display).
#   run-under-wine.sh --prepare                   make the Wine prefix once; later runs reuse it
#   run-under-wine.sh --dpi N PROGRAM [ARG...]    run PROGRAM with the display at N DPI (96 = 100%)
#   run-under-wine.sh --x11 COMMAND [ARG...]      run a Linux COMMAND that starts Windows programs
#                                                 itself (wine ...), in the same X server and prefix
# The prefix lives under the cache folder (LEDGORA_WINE_PREFIX overrides it).
set -euo pipefail

export WINEPREFIX=${LEDGORA_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/ledgora/wine-prefix}
export WINEARCH=win64
export WINEDEBUG=-all,err+module
# No .NET or Gecko prompts; no menu entries on this machine for what an installer puts in the
# Start menu.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8
# A screen large enough for the 1280 x 720 window at 125%; smaller screens shrink the window.
screen="-screen 0 1920x1080x24"
ready="$WINEPREFIX/.ledgora-prefix-ready"

if [ "${1:-}" = "--prepare" ]; then
    [ -f "$ready" ] && exit 0
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    xvfb-run -a -s "$screen" bash -c '
        set -e
        trap "wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true" EXIT
        wineboot --init
        wineserver -w
        wine winecfg -v win10
        # Windows placed by the program, not by the X window manager.
        wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f >/dev/null
        wineserver -w'
    touch "$ready"
    exit 0
fi

[ -f "$ready" ] || { echo "no Wine prefix at $WINEPREFIX: run $0 --prepare first" >&2; exit 1; }

if [ "${1:-}" = "--x11" ]; then
    shift
    exec xvfb-run -a -s "$screen" bash -c '
        trap "wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true" EXIT
        wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
        "$@"' run-under-wine "$@"
fi

[ "${1:-}" = "--dpi" ] || { echo "usage: $0 --prepare | --dpi N PROGRAM [ARG...] | --x11 COMMAND [ARG...]" >&2; exit 2; }
dpi=$2
shift 2

export LEDGORA_TEST_DPI=$dpi
exec xvfb-run -a -s "$screen" bash -c '
    trap "wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true" EXIT
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$LEDGORA_TEST_DPI" /f >/dev/null
    timeout 150 wine "$@"' run-under-wine "$@"
