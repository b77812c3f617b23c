#!/usr/bin/env bash
# Starts the local PostgreSQL server for the tests (as its own user, also when
# run as root) and makes the role the tests log in with. Prints the connection
# string for RAVELYN_TEST_PG on its last line.
set -euo pipefail
PGPORT=${RAVELYN_PG_PORT:-5432}
PGROLE=ravelyn
PGPASS=${RAVELYN_PG_PASSWORD:-ravelyn-test}

as_pg() {
  if [ "$(id -u)" = 0 ]; then su postgres -s /bin/sh -c "$1"; else sh -c "$1"; fi
}
ready() { as_pg "psql -p $PGPORT -d postgres -Atc 'select 1'" >/dev/null 2>&1; }

if ! ready; then
  if command -v pg_lsclusters >/dev/null 2>&1 && [ -n "$(pg_lsclusters -h 2>/dev/null)" ]; then
    read -r ver name _ < <(pg_lsclusters -h | head -n 1)
    pg_ctlcluster "$ver" "$name" start >&2 || true
  else
    BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
    DATA=/tmp/ravelyn-pg
    mkdir -p "$DATA"
    [ "$(id -u)" = 0 ] && chown postgres "$DATA"
    [ -f "$DATA/PG_VERSION" ] || as_pg "$BIN/initdb -D $DATA -A scram-sha-256 --auth-local=peer >/dev/null"
    as_pg "$BIN/pg_ctl -D $DATA -o '-p $PGPORT -c listen_addresses=127.0.0.1' -l /tmp/ravelyn-pg.log -w start" >&2
  fi
fi
for _ in $(seq 1 30); do ready && break; sleep 1; done
ready || { echo "PostgreSQL did not start" >&2; exit 1; }

as_pg "psql -p $PGPORT -d postgres -v ON_ERROR_STOP=1 -q" <<SQL
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '$PGROLE') THEN
    CREATE ROLE $PGROLE LOGIN CREATEDB PASSWORD '$PGPASS';
  ELSE
    ALTER ROLE $PGROLE LOGIN CREATEDB PASSWORD '$PGPASS';
  END IF;
END \$\$;
SQL
# The tests end connections of the server side: the role may do so for its own.
as_pg "psql -p $PGPORT -d postgres -q -c 'GRANT pg_signal_backend TO $PGROLE'" >/dev/null
PGPASSWORD=$PGPASS psql -h 127.0.0.1 -p "$PGPORT" -U "$PGROLE" -d postgres -Atc 'select 1' >/dev/null
echo "driver=postgresql;server=127.0.0.1,$PGPORT;uid=$PGROLE;pwd=$PGPASS;database=postgres"
