#!/usr/bin/env bash
# Builds the Windows packages of the same sources with a raised version, for the upgrade test:
#   build-next.sh SOURCE_DIR BUILD_DIR TOOLCHAIN_FILE VERSION BUILD_NUMBER
# The tree lies beside the tested one, so the compiler cache serves what the version does not change.
set -euo pipefail
source_dir=$1 build_dir=$2 toolchain=$3 version=$4 build_number=$5
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DLEDGORA_BUILD_SERVER=OFF -DLEDGORA_BUILD_TESTS=OFF \
    -DLEDGORA_BUILD_BENCHMARKS=OFF -DLEDGORA_WINDOWS_PRODUCT_TESTS=OFF \
    -DLEDGORA_VERSION="$version" -DLEDGORA_BUILD_NUMBER="$build_number" >/dev/null
cmake --build "$build_dir" --target windows_packages -j 2
