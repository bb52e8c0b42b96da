#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs every fuzz_* executable of build/fuzz
# for the given number of seconds (default 30) on a copy of its seed corpus, so the runs never grow
# the repository. Fails when any target crashes, leaks or hangs; the input that did it is kept under
# build/fuzz/findings/ (add it to the target's corpus once the fault is fixed).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
cd "$top"
"$top/scripts/install-deps.sh"
cmake --preset fuzz >/dev/null
# Only the targets (the preset may configure more, e.g. the server's libraries they link).
mapfile -t targets < <(ninja -C build/fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz_* target configured" >&2
    exit 1
fi
cmake --build --preset fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/findings
failed=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    exe=$(find build/fuzz -type f -perm -u+x -name "$target" | head -n 1)
    # Where the target's seeds are: recorded by ledgora_add_fuzzer, else any corpus/<name> folder.
    corpus=""
    if [ -f "build/fuzz/fuzz-corpora/$name" ]; then
        corpus=$(cat "build/fuzz/fuzz-corpora/$name")
    else
        corpus=$(find . -path ./build -prune -o -type d -path "*/corpus/$name" -print | head -n 1)
    fi
    mkdir -p "$work/$name"
    if [ -n "$corpus" ] && [ -d "$corpus" ]; then
        cp -R "$corpus/." "$work/$name/"
    fi
    echo "== $target: ${seconds}s, $(find "$work/$name" -type f | wc -l) seeds from ${corpus:-(none)}"
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1; then
        grep -E "^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name.log" || true
    else
        failed+=("$target")
        tail -n 60 "$work/$name.log"
        find "$work" -maxdepth 1 -type f -name "$name-*" -exec cp {} build/fuzz/findings/ \;
        echo "== $target FAILED; inputs kept in build/fuzz/findings/"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz.sh: every target ran ${seconds}s without a finding"
