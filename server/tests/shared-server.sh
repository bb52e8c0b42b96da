#!/bin/sh
# One ledgora-server for the API cases written to share a server (the ApiTest suites: each case
# makes accounts of its own), so that each of them, a CTest entry of its own, does not start one.
# CTest runs it as a fixture: started before those cases, stopped after them.
#
#   shared-server.sh --start FOLDER SERVER_BINARY [CLUSTER_FILE]
#       starts the server with its data folder FOLDER/data and its database there (SQLite), or, with
#       CLUSTER_FILE (with-postgres.sh --start), in that cluster; its output goes to FOLDER/server.log,
#       its database's location to FOLDER/database; returns once it listens. Exits 77 (skipped) when
#       CLUSTER_FILE names no running cluster.
#   shared-server.sh --stop FOLDER
#       stops it and removes FOLDER
set -u

stop() { # FOLDER
    if [ -f "$1/pid" ]; then
        pid=$(cat "$1/pid")
        kill -TERM "$pid" 2>/dev/null
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
        kill -KILL "$pid" 2>/dev/null
    fi
    rm -rf "$1"
}

case "${1:-}" in
--start)
    folder=$2 binary=$3 cluster=${4:-}
    stop "$folder"
    mkdir -p "$folder/data"
    database="$folder/data/ledgora.sqlite3"
    if [ -n "$cluster" ]; then
        if [ ! -f "$cluster" ]; then
            echo "SKIPPED: no PostgreSQL cluster was started (with-postgres.sh --start $cluster)" >&2
            exit 77
        fi
        # The cluster's own database, in its public schema (each case's own server has a schema).
        database="postgresql:///postgres?host=$(cat "$cluster")&port=5432&user=postgres"
    fi
    echo "$database" >"$folder/database"
    # The cases register many accounts from one address, and hash at the least cost.
    "$binary" --data-dir "$folder/data" --port 0 --db "$database" \
        --registrations-per-address 1000000 --password-hash-memory 8KiB --password-hash-passes 1 \
        >"$folder/server.log" 2>&1 </dev/null &
    echo $! >"$folder/pid"
    i=0
    until grep -q "listening on https://" "$folder/server.log"; do
        if ! kill -0 "$(cat "$folder/pid")" 2>/dev/null || [ $i -ge 600 ]; then
            cat "$folder/server.log" >&2
            echo "the shared server did not start" >&2
            stop "$folder"
            exit 1
        fi
        sleep 0.1
        i=$((i + 1))
    done
    ;;
--stop)
    stop "$2"
    ;;
*)
    echo "usage: $0 --start FOLDER SERVER_BINARY [CLUSTER_FILE] | --stop FOLDER" >&2
    exit 2
    ;;
esac
