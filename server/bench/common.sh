# Shared by the benchmark scripts (sourced, POSIX sh): a scratch folder and a server on a free port.
#
#   start_server SERVER [OPTION ...]
#
# Makes $dir (removed at exit, with the server stopped), starts SERVER --data-dir "$dir" --port 0
# --log-level warn plus the options given, with its output in $dir/server.log, and waits until it
# listens. Sets $pid and $port; exits with the server's output when it does not start.

dir=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-bench.XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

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
