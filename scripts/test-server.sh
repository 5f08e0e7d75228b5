# A throw-away PostgreSQL server for the tests, sourced by scripts/test:
#   start_test_server   creates a cluster in a temporary folder and starts it listening only on a
#                       Unix socket there; exports PGHOST, PGPORT and PGUSER for the tests
#   stop_test_server    stops it and removes the folder
# The server refuses to run as root: under root it runs as the system user "dormo-test".

test_server_bin() {
    local bin
    bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "PostgreSQL server programs not found (apt-get install postgresql)" >&2
        return 1
    fi
    echo "$bin"
}

start_test_server() {
    local bin
    bin="$(test_server_bin)"
    # /tmp keeps the socket's path short (Unix sockets allow about 100 characters).
    DORMO_PG_DIR="$(mktemp -d /tmp/dormo-pg.XXXXXX)"
    export DORMO_PG_DIR
    chmod 755 "$DORMO_PG_DIR"
    local as=()
    if [ "$(id -u)" -eq 0 ]; then
        if ! id dormo-test >/dev/null 2>&1; then
            useradd --system --no-create-home --shell /usr/sbin/nologin dormo-test
        fi
        chown dormo-test "$DORMO_PG_DIR"
        as=(runuser -u dormo-test --)
    fi
    "${as[@]}" "$bin/initdb" -D "$DORMO_PG_DIR/data" -U dormo --auth=trust -E UTF8 --no-locale >"$DORMO_PG_DIR/initdb.log" 2>&1 \
        || { cat "$DORMO_PG_DIR/initdb.log" >&2; return 1; }
    # A test server: nothing here has to survive a crash, so nothing waits for the disk.
    "${as[@]}" "$bin/pg_ctl" -D "$DORMO_PG_DIR/data" -l "$DORMO_PG_DIR/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $DORMO_PG_DIR -p 5432 -c max_connections=300 -c fsync=off \
            -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=128MB" start >/dev/null \
        || { cat "$DORMO_PG_DIR/server.log" >&2; return 1; }
    export PGHOST="$DORMO_PG_DIR" PGPORT=5432 PGUSER=dormo
    unset PGPASSWORD PGDATABASE
}

stop_test_server() {
    [ -n "${DORMO_PG_DIR:-}" ] && [ -d "$DORMO_PG_DIR" ] || return 0
    local bin as=()
    bin="$(test_server_bin)" || true
    [ "$(id -u)" -eq 0 ] && as=(runuser -u dormo-test --)
    if [ -n "$bin" ]; then
        "${as[@]}" "$bin/pg_ctl" -D "$DORMO_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$DORMO_PG_DIR"
    unset DORMO_PG_DIR
}
