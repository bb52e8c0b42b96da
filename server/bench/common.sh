# Shared by the benchmark scripts (sourced, POSIX sh): a scratch folder and a server on a free port.
#
#   start_server SERVER [OPTION ...]
#
# Makes $dir (removed at exit, with the server stopped), starts SERVER --data-dir "$dir" --port 0
# --log-level warn plus the options given, with its output in $dir/server.log, and waits until it
# listens. Sets $pid and $port; exits with the server's output when it does not start.
#
#   bench_arguments [BUILD_DIR] [SECONDS] [CONNECTIONS] [ROUNDS]
#
# Sets $server and $seed from BUILD_DIR (default: the release preset's build/release/server),
# $seconds (3), $connections (8) and $rounds (5); exits when the two programs are not built.
#
#   in_rounds COMMAND ITEM ...
#
# Runs "COMMAND ITEM" for every item in each of $rounds rounds ($round is the round's number), in
# the order given in odd rounds and the other way round in even ones, so that the machine's drift
# over a round touches every item alike.
#
#   measure URL [WRK OPTION ...]
#
# Runs wrk (1 thread, $connections connections, $seconds seconds) against URL and prints
# "<requests/s> <p99 in ms>".

dir=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-bench.XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

bench_arguments() {
    build=${1:-$(dirname "$0")/../../build/release/server}
    seconds=${2:-3}
    connections=${3:-8}
    rounds=${4:-5}
    server=$build/ledgora-server
    seed=$build/ledgora-bench-seed
    [ -x "$server" ] && [ -x "$seed" ] || {
        echo "build first: cmake --build --preset release --target ledgora-server ledgora-bench-seed" >&2
        exit 1
    }
}

in_rounds() {
    in_rounds_command=$1
    shift
    in_rounds_reversed=""
    for in_rounds_item in "$@"; do in_rounds_reversed="$in_rounds_item $in_rounds_reversed"; done
    round=1
    while [ "$round" -le "$rounds" ]; do
        if [ $((round % 2)) -eq 1 ]; then
            for in_rounds_item in "$@"; do "$in_rounds_command" "$in_rounds_item"; done
        else
            for in_rounds_item in $in_rounds_reversed; do "$in_rounds_command" "$in_rounds_item"; done
        fi
        round=$((round + 1))
    done
}

start_server() {
    start_server_binary=$1
    shift
    "$start_server_binary" --data-dir "$dir" --port 0 --log-level warn "$@" >"$dir/server.log" 2>&1 &
    pid=$!
    port=""
    for _ in $(seq 1 100); do
        port=$(sed -n 's|^listening on https://[^ ]*:\([0-9]*\)$|\1|p' "$dir/server.log")
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { cat "$dir/server.log" >&2; exit 1; }
}

measure() {
    measure_url=$1
    shift
    wrk -t1 -c"$connections" -d"${seconds}s" --latency "$@" "$measure_url" >"$dir/wrk.out" 2>&1
    awk '
        /Requests\/sec:/ { rps = $2 }
        $1 == "99%" {
            v = $2
            if (v ~ /us$/) { sub(/us$/, "", v); ms = v / 1000 }
            else if (v ~ /ms$/) { sub(/ms$/, "", v); ms = v }
            else if (v ~ /s$/) { sub(/s$/, "", v); ms = v * 1000 }
        }
        END { printf "%.0f %.2f\n", rps, ms }' "$dir/wrk.out"
}
