#!/bin/sh
# Load benchmark of ledgora-server over HTTPS keep-alive on loopback, with wrk.
#
#   server/bench/run-bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS] [ROUNDS]
#
# BUILD_DIR holds ledgora-server and ledgora-bench-seed (default: the release preset's
# build/release/server). Starts a server on a free port with a fresh SQLite database (or the
# PostgreSQL URI in LEDGORA_BENCH_DATABASE), fills it with one account holding 1,000 customers, one of
# whom has 200 ledger entries, and measures:
#   trivial   GET /api/update                  (the server's ceiling: TLS, HTTP and routing only)
#   ledger    GET /api/getcus_mon of the party with 200 entries
#   list      GET /api/getAllcus of the account with 1,000 customers
# the two reads plain and, as the Qt client asks by itself, with "Accept-Encoding: gzip, deflate".
# The machine's speed drifts over a run, so the endpoints are measured in ROUNDS rounds (default 5)
# of SECONDS each (default 3), every round measuring each of them once, in an order that is reversed
# every other round; each read's share of the trivial throughput is taken within its round, and
# the median and the spread (lowest-highest) of those shares are reported.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
command -v wrk >/dev/null || { echo "wrk is not installed (Debian package wrk)" >&2; exit 1; }
. "$here/common.sh"
bench_arguments "$@"
db=${LEDGORA_BENCH_DATABASE:-$dir/ledgora.sqlite3}
start_server "$server" --db "$db"

echo "seeding 1 account, 1000 customers, 200 entries ..."
ids=$("$seed" 127.0.0.1 "$port")
user=${ids#user=}; user=${user%% *}
party=${ids##*party=}

gz="Accept-Encoding: gzip, deflate"
ledger="/api/getcus_mon?id_custmer=$party"
list="/api/getAllcus?id_user=$user"
# One measurement of endpoint NAME, appended to the results as "<round> <name> <requests/s> <p99 ms>".
run() {
    case $1 in
    trivial) set -- "$1" /api/update ;;
    ledger) set -- "$1" "$ledger" ;;
    ledger-gzip) set -- "$1" "$ledger" -H "$gz" ;;
    list) set -- "$1" "$list" ;;
    list-gzip) set -- "$1" "$list" -H "$gz" ;;
    esac
    name=$1
    shift
    url=$1
    shift
    echo "$round $name $(measure "https://127.0.0.1:$port$url" "$@")" >>"$dir/results"
}

echo "wrk: 1 thread, $connections connections, ${seconds}s per endpoint, $rounds rounds, $(nproc) cores," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$dir/results"
in_rounds run trivial ledger ledger-gzip list list-gzip
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$dir/results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    r, name, rps, p99 = line.split()
    rows.setdefault(name, {})[int(r)] = (float(rps), float(p99))
trivial = rows["trivial"]
labels = {
    "trivial": "trivial  /api/update",
    "ledger": "ledger   /api/getcus_mon (200 entries)",
    "ledger-gzip": "ledger   same, gzip (as the Qt client asks)",
    "list": "list     /api/getAllcus (1000 parties)",
    "list-gzip": "list     same, gzip (as the Qt client asks)",
}
print(f"\n{'endpoint':44} {'requests/s':>16} {'p99 ms':>14} {'of trivial, per round':>26}")
print(f"{'':44} {'median':>16} {'median (max)':>14} {'median (lowest-highest)':>26}")
shares = {}
for name, label in labels.items():
    runs = rows[name]
    rps = statistics.median(v[0] for v in runs.values())
    p99 = [v[1] for v in runs.values()]
    share = ""
    if name != "trivial":
        ratios = sorted(100 * runs[r][0] / trivial[r][0] for r in runs)
        shares[name] = statistics.median(ratios)
        share = f"{shares[name]:.0f}% ({ratios[0]:.0f}-{ratios[-1]:.0f}%)"
    print(f"{label:44} {rps:16.0f} {statistics.median(p99):7.2f} ({max(p99):.1f}) {share:>26}")
ledger_p99 = max(statistics.median(v[1] for v in rows[n].values()) for n in ("ledger", "ledger-gzip"))
print()
for name, label, goal in (("ledger", "ledger plain", 60), ("ledger-gzip", "ledger gzip", 80)):
    verdict = "met" if shares[name] >= goal else "NOT met"
    print(f"goal {label} >= {goal}% of trivial (median of rounds): {verdict} ({shares[name]:.0f}%)")
print(f"goal ledger p99 <= 20 ms (median of rounds): {'met' if ledger_p99 <= 20 else 'NOT met'} ({ledger_p99:.1f} ms)")
PY
