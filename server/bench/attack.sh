#!/bin/sh
# Hostile loads against ledgora-server on loopback, bounded in time and sockets:
#
#   server/bench/attack.sh [BUILD_DIR]
#
# Starts a server on a free port of 127.0.0.1 with a fresh SQLite database, seeds it, and runs four
# attacks one after the other (1,000 slowloris sockets, 10,000 idle keep-alive connections, 200
# concurrent registrations, 8 concurrent reads of a large ledger) while a normal client times
# /api/update and a ledger read and the server's memory is sampled. Prints each attack's figures
# against the goals. Needs python3. LEDGORA_ATTACK_ENTRIES sets the large ledger's size (2000).
set -eu

build=${1:-build/release/server}
server=$build/ledgora-server
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$server" ] || { echo "build first: $server is missing" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }

# 10,000 idle connections take as many descriptors on each side.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
[ "$(ulimit -n)" -ge 12000 ] || echo "warning: open-file limit $(ulimit -n); the idle attack needs ~10,100" >&2

. "$here/common.sh"
# The registration flood comes from one address: the per-address limit is lifted here so that the
# flood reaches the password hashing it is meant to test. Opening 10,000 TLS connections takes
# this Python client longer than the default 15 s idle deadline, so the first ones would be cut
# off before the last is open: the deadline is raised so that they are all held at once.
start_server "$server" --listen 127.0.0.1 --registrations-per-address 1000000 --idle-timeout 300s

echo "server pid $pid on 127.0.0.1:$port, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
timeout 900 python3 "$here/attack.py" "$port" "$dir/dev-ca.pem" "$pid"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
