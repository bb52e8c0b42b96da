#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (x86_64-w64-mingw32) with only what Ledgora needs, then QCoro
# and simdjson for the same target, into a prefix outside the source tree. Debian's own Qt 6.4.2
# tools serve as host tools (QT_HOST_PATH=/usr), so the prefix holds target libraries only.
#
#   scripts/build-qt-windows.sh            # build what is missing; a finished module is kept
#   LEDGORA_QT_WINDOWS_PREFIX=/opt/qtw scripts/build-qt-windows.sh
#
# Sources: qtbase, qtshadertools, qtlottie and simdjson from Debian's source archive (apt-get source,
# whose .dsc checksums dpkg-source checks); qtdeclarative, qtsvg and QCoro from ../shared/third_party
# (checked against its SHA256SUMS). Hours on 2 cores; runs at the lowest priority and resumes where
# it stopped: each module's build tree is kept until the module is installed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=qt-windows-env.sh
. "$top/scripts/qt-windows-env.sh"
prefix=$LEDGORA_QT_WINDOWS_PREFIX
work=${LEDGORA_QT_WINDOWS_WORK:-$prefix-work}
third_party=${LEDGORA_THIRD_PARTY:-$top/../shared/third_party}
jobs=${LEDGORA_JOBS:-$(nproc)}
qt_version=6.4.2

say() { printf '[build-qt-windows %(%H:%M:%S)T] %s\n' -1 "$*"; }
die() { printf 'build-qt-windows: %s\n' "$*" >&2; exit 1; }

# The rest of the script runs at the lowest processor and disk priority, so the machine stays usable.
if [ -z "${LEDGORA_NICED:-}" ]; then
    export LEDGORA_NICED=1
    exec nice -n "${LEDGORA_NICE:-19}" ionice -c 3 "$0" "$@"
fi

# --- what must be here before anything starts ---------------------------------------------------
need_cmd() { command -v "$1" >/dev/null 2>&1 || die "missing command $1 (package $2)"; }
need_cmd x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd dpkg-source dpkg-dev
for tool in moc rcc uic qmlcachegen qmltyperegistrar qsb; do
    [ -x /usr/lib/qt6/bin/$tool ] || [ -x /usr/lib/qt6/libexec/$tool ] ||
        die "missing host tool $tool (packages qt6-base-dev-tools qt6-declarative-dev-tools qt6-shader-baker)"
done
[ -d /usr/lib/x86_64-linux-gnu/cmake/Qt6ShaderToolsTools ] ||
    die "missing the host qsb's CMake package (package qt6-shadertools-dev)"
[ -d "$third_party" ] || die "no folder $third_party (set LEDGORA_THIRD_PARTY)"
(cd "$third_party" && sha256sum --quiet -c SHA256SUMS) || die "checksums in $third_party do not match"

mkdir -p "$prefix" "$work/src" "$work/build" "$work/logs" "$prefix/.stamps"
started=$(date +%s)

# The MinGW toolchain Qt is built with; Qt's own qt.toolchain.cmake chains to this copy, so the
# prefix stays usable wherever the source tree moves. The compiler's runtime DLLs are shared
# (libstdc++-6.dll and its two companions ship beside Qt's), since C++ objects and exceptions cross
# DLL borders between Qt, QCoro and the application module.
toolchain=$prefix/share/ledgora/mingw-w64-shared.cmake
mkdir -p "$(dirname "$toolchain")"
cat > "$toolchain.new" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
# Rewritten only when it changes: a newer file would make every configured module configure again.
if cmp -s "$toolchain.new" "$toolchain"; then rm "$toolchain.new"; else mv "$toolchain.new" "$toolchain"; fi

# --- sources ------------------------------------------------------------------------------------
debian_source() { # package → folder unpacked from Debian's source archive, Debian's patches not applied
    local pkg=$1 dest=$work/src/$1
    if [ -f "$dest/.unpacked" ]; then echo "$dest"; return; fi
    if ! apt-cache showsrc "$pkg" >/dev/null 2>&1 || [ -z "$(apt-cache showsrc "$pkg" 2>/dev/null)" ]; then
        [ "$(id -u)" -eq 0 ] || die "Debian's source archive is not configured; as root add a deb-src line for bookworm"
        say "adding Debian's source archive (deb-src bookworm) to apt's sources" >&2
        cat > /etc/apt/sources.list.d/ledgora-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
    fi
    local dl=$work/src/dl-$pkg
    rm -rf "$dl" && mkdir -p "$dl"
    (cd "$dl" && apt-get source --download-only -qq "$pkg" >&2) || die "apt-get source $pkg failed"
    local dsc
    dsc=$(ls "$dl"/*.dsc | head -n 1)
    rm -rf "$dest"
    # dpkg-source checks every file against the checksums the .dsc lists.
    (cd "$dl" && dpkg-source --skip-patches -x "$dsc" "$dest" >&2) || die "unpacking $dsc failed"
    touch "$dest/.unpacked"
    echo "$dest"
}

third_party_source() { # archive name → unpacked folder
    local name=$1 dest=$work/src/$1
    if [ -f "$dest/.unpacked" ]; then echo "$dest"; return; fi
    rm -rf "$dest" && mkdir -p "$dest"
    tar -xf "$third_party/$name.tar.xz" -C "$dest" --strip-components=1
    touch "$dest/.unpacked"
    echo "$dest"
}

# --- one module: configure once, build (ninja resumes), install, stamp ---------------------------
build_module() { # name source-folder cmake-arguments...
    local name=$1 src=$2; shift 2
    local stamp=$prefix/.stamps/$name
    if [ -f "$stamp" ]; then say "$name: installed already ($(cat "$stamp"))"; return; fi
    local bld=$work/build/$name log=$work/logs/$name.log t0
    t0=$(date +%s)
    mkdir -p "$bld"
    if [ ! -f "$bld/build.ninja" ]; then
        say "$name: configuring (log $log)"
        cmake -G Ninja -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
            >"$log" 2>&1 || { tail -n 40 "$log"; die "$name: configure failed (log $log)"; }
    fi
    say "$name: building with $jobs jobs"
    # Every 100th step and every failure reach the terminal; the whole output goes to the log.
    NINJA_STATUS='[%f/%t] ' ninja -C "$bld" -j "$jobs" 2>&1 | tee -a "$log" |
        awk -v name="$name" '/^\[[0-9]+\/[0-9]+\]/ { split(substr($1, 2), s, "/"); n = s[1] + 0;
                 if (n % 100 == 0 || n == s[2] + 0) { printf "  %s: step %s\n", name, substr($1, 2, length($1) - 2); fflush() } }
             /FAILED|error:/ { print "  " $0; fflush() }'
    [ "${PIPESTATUS[0]}" -eq 0 ] || die "$name: build failed (log $log)"
    ninja -C "$bld" install >>"$log" 2>&1 || die "$name: install failed (log $log)"
    local t=$(( $(date +%s) - t0 ))
    echo "$name $(date -u +%FT%TZ) ${t}s" > "$stamp"
    say "$name: done in $((t / 60)) min $((t % 60)) s"
    rm -rf "$bld"
}

qt_toolchain=$prefix/lib/cmake/Qt6/qt.toolchain.cmake
no_extras=(-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
           -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF)

build_module qtbase "$(debian_source qt6-base)" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${no_extras[@]}" \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_widgets=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DINPUT_openssl=no -DFEATURE_schannel=ON \
    -DFEATURE_opengl=ON -DINPUT_opengl=desktop \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_libjpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF

build_module qtshadertools "$(debian_source qt6-shadertools)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" "${no_extras[@]}"

# qtdeclarative 6.4.2 adds the qmllint plug-in even without the developer tools, whose QmlCompiler
# library it belongs to; the configure step then stops. It is only added with the tools here.
declarative_source() {
    local src
    src=$(third_party_source qtdeclarative-6.4.2)
    local list=$src/src/plugins/CMakeLists.txt
    if ! grep -q 'if(QT_FEATURE_qml_devtools)' "$list"; then
        sed -i 's/^add_subdirectory(qmllint)$/if(QT_FEATURE_qml_devtools)\n    add_subdirectory(qmllint)\nendif()/' "$list"
        grep -q 'if(QT_FEATURE_qml_devtools)' "$list" || die "qtdeclarative: $list is not as expected"
    fi
    echo "$src"
}

build_module qtdeclarative "$(declarative_source)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" "${no_extras[@]}" \
    -DFEATURE_quickcontrols2_fusion=OFF -DFEATURE_quickcontrols2_imagine=OFF \
    -DFEATURE_quickcontrols2_universal=OFF -DFEATURE_quickcontrols2_windows=OFF \
    -DFEATURE_quickcontrols2_macos=OFF -DFEATURE_quickcontrols2_ios=OFF \
    -DFEATURE_quick_particles=OFF -DFEATURE_qml_debug=OFF -DFEATURE_qml_preview=OFF \
    -DFEATURE_qml_xmllistmodel=OFF -DFEATURE_quick_designer=OFF -DFEATURE_qml_profiler=OFF \
    -DFEATURE_qml_devtools=OFF

build_module qtsvg "$(third_party_source qtsvg-6.4.2)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" "${no_extras[@]}"

build_module qtlottie "$(debian_source qt6-lottie)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" "${no_extras[@]}"

build_module qcoro "$(third_party_source qcoro-0.8.0)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" -DUSE_QT_VERSION=6 -DBUILD_TESTING=OFF \
    -DQCORO_BUILD_EXAMPLES=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF \
    -DQCORO_WITH_QML=OFF -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QTTEST=OFF

build_module simdjson "$(debian_source simdjson)" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSIMDJSON_DEVELOPER_MODE=OFF -DBUILD_SHARED_LIBS=OFF \
    -DSIMDJSON_ENABLE_THREADS=OFF

{
    echo "Qt $qt_version (qtbase qtshadertools qtdeclarative qtsvg qtlottie) for x86_64-w64-mingw32"
    echo "QCoro 0.8.0, simdjson 3.0.1"
    echo "compiler $(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
    cat "$prefix"/.stamps/*
} > "$prefix/ledgora-qt-windows.stamp"
total=$(( $(date +%s) - started ))
say "finished in $((total / 60)) min; prefix $prefix ($(du -sh "$prefix" | cut -f1))"
