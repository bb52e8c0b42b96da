# Where Qt for Windows (scripts/build-qt-windows.sh) is installed: the one place that names it.
# Sourced by the scripts that build or test the Windows product; override with the variable.
: "${LEDGORA_QT_WINDOWS_PREFIX:=$HOME/.cache/ledgora/qt-6.4.2-mingw64}"
export LEDGORA_QT_WINDOWS_PREFIX
