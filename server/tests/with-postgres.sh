#!/bin/sh
# Runs a command against a throw-away PostgreSQL cluster in a temporary folder.
# The cluster listens only on a Unix socket in that folder, so parallel runs never meet.
# The command finds the database in LEDGORA_TEST_DATABASE.
# Exits 77 (skipped) when no cluster can be started here.
set -u

skip() {
    echo "SKIPPED: $*: PostgreSQL tests need Debian's postgresql package (initdb, pg_ctl)" >&2
    exit 77
}

bindir=""
for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir=$candidate; break; fi
done
[ -n "$bindir" ] || skip "no PostgreSQL server binaries found"

dir=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-pg.XXXXXX") || skip "cannot make a temporary folder"
chmod 755 "$dir"
as_owner=""
if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || skip "running as root and there is no postgres user"
    chown postgres "$dir"
    as_owner="runuser -u postgres --"
fi
port=5432 # only names the socket file inside $dir; no TCP port is opened

cleanup() {
    $as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

$as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; skip "initdb failed"; }
$as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses='' -c fsync=off" start >/dev/null 2>&1 ||
    { cat "$dir/server.log" >&2; skip "the server did not start"; }
$as_owner "$bindir/createdb" -h "$dir" -p $port -U postgres ledgora_test || skip "createdb failed"

export LEDGORA_TEST_DATABASE="postgresql:///ledgora_test?host=$dir&port=$port&user=postgres"
"$@"
