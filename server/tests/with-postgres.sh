#!/bin/sh
# A throw-away PostgreSQL cluster in a temporary folder, listening only on a Unix socket there, so
# that parallel runs never meet.
#
#   with-postgres.sh COMMAND ARGS...  runs the command against a cluster of its own, which it finds
#                                     in LEDGORA_TEST_DATABASE; exits 77 (skipped) when no cluster
#                                     can be started here
#   with-postgres.sh --start FILE     starts a cluster that outlives the call and writes its socket
#                                     folder into FILE (a CTest fixture: the tests named by
#                                     LEDGORA_TEST_POSTGRES=FILE share it, each data folder with a
#                                     schema of its own); exits 77 when none can be started
#   with-postgres.sh --stop FILE      stops that cluster and removes it and FILE
set -u

port=5432 # only names the socket file inside the cluster's folder; no TCP port is opened

dir=""

skip() {
    [ -n "$dir" ] && stop_cluster "$dir"
    echo "SKIPPED: $*: PostgreSQL tests need Debian's postgresql package (initdb, pg_ctl)" >&2
    exit 77
}

find_binaries() {
    bindir=""
    for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir=$candidate; break; fi
    done
    as_owner=""
    [ "$(id -u)" -eq 0 ] && as_owner="runuser -u postgres --"
}

stop_cluster() { # FOLDER
    $as_owner "$bindir/pg_ctl" -D "$1/data" -m immediate stop >/dev/null 2>&1
    rm -rf "$1"
}

# Makes, starts and fills in $dir; skips when it cannot.
start_cluster() {
    [ -n "$bindir" ] || skip "no PostgreSQL server binaries found"
    dir=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-pg.XXXXXX") || skip "cannot make a temporary folder"
    chmod 755 "$dir"
    if [ -n "$as_owner" ]; then
        id postgres >/dev/null 2>&1 || skip "running as root and there is no postgres user"
        chown postgres "$dir"
    fi
    $as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; skip "initdb failed"; }
    $as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses='' -c fsync=off" start >/dev/null 2>&1 ||
        { cat "$dir/server.log" >&2; skip "the server did not start"; }
}

find_binaries
case "${1:-}" in
--start)
    file=$2
    [ -f "$file" ] && [ -n "$bindir" ] && stop_cluster "$(cat "$file")" # left by an interrupted run
    rm -f "$file"
    start_cluster
    echo "$dir" >"$file"
    ;;
--stop)
    file=$2
    [ -f "$file" ] && [ -n "$bindir" ] && stop_cluster "$(cat "$file")"
    rm -f "$file"
    ;;
*)
    start_cluster
    trap 'stop_cluster "$dir"' EXIT INT TERM
    $as_owner "$bindir/createdb" -h "$dir" -p $port -U postgres ledgora_test || skip "createdb failed"
    export LEDGORA_TEST_DATABASE="postgresql:///ledgora_test?host=$dir&port=$port&user=postgres"
    "$@"
    ;;
esac
