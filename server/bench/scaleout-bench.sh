#!/bin/sh
# Throughput of one and of two ledgora-server instances on one PostgreSQL database, each behind
# HAProxy with packaging/haproxy/ledgora-server.cfg, measured with wrk over HTTPS on loopback.
#
#   server/bench/scaleout-bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS] [ROUNDS]
#
# BUILD_DIR holds ledgora-server and ledgora-bench-seed (default: the release preset's
# build/release/server). Runs against a throw-away PostgreSQL cluster (server/tests/with-postgres.sh)
# unless LEDGORA_TEST_DATABASE names a database. Two instances share the data folder (so the server
# secret and the certificate); one balancer sends every request to the first instance, the other
# spreads them over both. In each of ROUNDS rounds (default 5) the trivial endpoint and the
# 200-entry ledger read (gzip, as the Qt client asks) are measured through each balancer for
# SECONDS (default 3), in an order reversed every other round; the ratio two / one is taken per round.
# On one machine the instances, PostgreSQL, HAProxy and wrk share its cores: the figure shows the
# cost of the balancer and of the shared database more than what more machines would add.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${LEDGORA_TEST_DATABASE:-}" ]; then
    "$here/../tests/with-postgres.sh" "$0" "$@"
    status=$?
    [ "$status" -ne 77 ] || echo "no PostgreSQL cluster could be started here" >&2
    exit "$status"
fi
config=$here/../../packaging/haproxy/ledgora-server.cfg
for tool in wrk haproxy curl; do
    command -v $tool >/dev/null || { echo "$tool is not installed (Debian package $tool)" >&2; exit 1; }
done
. "$here/common.sh"
bench_arguments "$@"
others=""
trap 'for p in $others; do kill "$p" 2>/dev/null; done; cleanup' EXIT INT TERM
start_server "$server" --db "$LEDGORA_TEST_DATABASE" --trusted-proxies 127.0.0.1
first=$port
others="$pid"
start_server "$server" --db "$LEDGORA_TEST_DATABASE" --trusted-proxies 127.0.0.1
second=$port
cat "$dir/dev-server.pem" "$dir/dev-server-key.pem" >"$dir/balancer.pem"

# Starts a balancer on PORT in front of the two instances given; waits until it answers.
balancer() {
    LEDGORA_LB_LISTEN=127.0.0.1:$1 LEDGORA_LB_CERT=$dir/balancer.pem LEDGORA_SERVER_CA=$dir/dev-ca.pem \
        LEDGORA_SERVER_1=127.0.0.1:$2 LEDGORA_SERVER_2=127.0.0.1:$3 \
        haproxy -f "$config" -db >"$dir/haproxy-$1.log" 2>&1 &
    others="$others $!"
    for _ in $(seq 1 100); do
        curl -sf --cacert "$dir/dev-ca.pem" "https://localhost:$1/api/update" >/dev/null && return
        sleep 0.1
    done
    cat "$dir/haproxy-$1.log" >&2
    exit 1
}
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
one=$(free_port)
balancer "$one" "$first" "$first"
two=$(free_port)
balancer "$two" "$first" "$second"

echo "seeding 1 account, 1000 customers, 200 entries ..."
ids=$("$seed" 127.0.0.1 "$first")
party=${ids##*party=}
ledger="/api/getcus_mon?id_custmer=$party"

echo "wrk: 1 thread, $connections connections, ${seconds}s per measurement, $rounds rounds, $(nproc) cores," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
# One measurement through balancer LB of both endpoints, appended to the results as
# "<round> <instances> <endpoint> <requests/s> <p99 ms>".
through() {
    instances=1
    [ "$1" = "$two" ] && instances=2
    echo "$round $instances trivial $(measure "https://localhost:$1/api/update")" >>"$dir/results"
    echo "$round $instances ledger-gzip $(measure "https://localhost:$1$ledger" \
        -H "Accept-Encoding: gzip, deflate")" >>"$dir/results"
}
: >"$dir/results"
in_rounds through "$one" "$two"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$dir/results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    r, instances, name, rps, p99 = line.split()
    rows.setdefault(name, {}).setdefault(int(instances), {})[int(r)] = (float(rps), float(p99))
print(f"\n{'endpoint, through HAProxy':36} {'1 instance':>14} {'2 instances':>14} {'2 / 1 per round':>24}")
for name, label in (("trivial", "trivial /api/update"), ("ledger-gzip", "ledger, 200 entries, gzip")):
    one, two = rows[name][1], rows[name][2]
    ratios = sorted(two[r][0] / one[r][0] for r in one)
    cell = lambda runs: f"{statistics.median(v[0] for v in runs.values()):.0f}/s"
    p99 = lambda runs: statistics.median(v[1] for v in runs.values())
    print(f"{label:36} {cell(one):>14} {cell(two):>14} {statistics.median(ratios):>9.2f}x ({ratios[0]:.2f}-{ratios[-1]:.2f})")
    print(f"{'  p99 ms (median of rounds)':36} {p99(one):>14.1f} {p99(two):>14.1f}")
PY
