#!/bin/sh
# Load benchmark of ledgora-server over HTTPS keep-alive on loopback, with wrk.
#
#   server/bench/run-bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS]
#
# Starts a server on a free port with a fresh SQLite database (or the PostgreSQL URI in
# LEDGORA_BENCH_DATABASE), fills it with one account holding 1,000 customers, one of whom has
# 200 ledger entries, and measures three reads:
#   trivial   GET /api/update                  (the server's ceiling: TLS, HTTP and routing only)
#   ledger    GET /api/getcus_mon of the party with 200 entries
#   list      GET /api/getAllcus of the account with 1,000 customers
# The two reads are measured plain and, as the Qt client asks by itself, with
# "Accept-Encoding: gzip, deflate". It prints requests/s and p99 latency of each, and each read's
# share of the trivial throughput.
set -eu

build=${1:-/work/build-server}
seconds=${2:-10}
connections=${3:-8}
server=$build/ledgora-server
seed=$build/ledgora-bench-seed
command -v wrk >/dev/null || { echo "wrk is not installed (Debian package wrk)" >&2; exit 1; }
[ -x "$server" ] && [ -x "$seed" ] || { echo "build first: cmake --build $build" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
db=${LEDGORA_BENCH_DATABASE:-$dir/ledgora.sqlite3}
start_server "$server" --db "$db"

echo "seeding 1 account, 1000 customers, 200 entries ..."
ids=$("$seed" 127.0.0.1 "$port")
user=${ids#user=}; user=${user%% *}
party=${ids##*party=}

# Prints "<requests/s> <p99 in ms>" for one URL; further arguments go to wrk.
measure() {
    url=$1
    shift
    wrk -t1 -c"$connections" -d"${seconds}s" --latency "$@" "https://127.0.0.1:$port$url" >"$dir/wrk.out" 2>&1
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

echo "wrk: 1 thread, $connections connections, ${seconds}s per endpoint, $(nproc) cores"
set -- $(measure "/api/update");                       trivial_rps=$1; trivial_p99=$2
set -- $(measure "/api/getcus_mon?id_custmer=$party"); ledger_rps=$1;  ledger_p99=$2
set -- $(measure "/api/getAllcus?id_user=$user");      list_rps=$1;    list_p99=$2
gz="Accept-Encoding: gzip, deflate"
set -- $(measure "/api/getcus_mon?id_custmer=$party" -H "$gz"); ledger_gz_rps=$1; ledger_gz_p99=$2
set -- $(measure "/api/getAllcus?id_user=$user" -H "$gz");      list_gz_rps=$1;   list_gz_p99=$2

printf '\n%-44s %12s %10s %10s\n' "endpoint" "requests/s" "p99 ms" "of trivial"
row() { printf '%-44s %12s %10s %9s%%\n' "$1" "$2" "$3" "$(awk "BEGIN { printf \"%.0f\", 100 * $2 / $trivial_rps }")"; }
row "trivial  /api/update" "$trivial_rps" "$trivial_p99"
row "ledger   /api/getcus_mon (200 entries)" "$ledger_rps" "$ledger_p99"
row "list     /api/getAllcus (1000 parties)" "$list_rps" "$list_p99"
row "ledger   same, gzip (as the Qt client asks)" "$ledger_gz_rps" "$ledger_gz_p99"
row "list     same, gzip (as the Qt client asks)" "$list_gz_rps" "$list_gz_p99"
echo
echo "targets: ledger >= 5000 requests/s, p99 <= 20 ms, >= 60% of trivial"
