#!/usr/bin/env bash
# Installs what Ravelyn needs to build, run and test on Debian 12, and registers
# the ODBC drivers: FreeTDS as "sql server" (the works' SQL Server) and psqlODBC
# as "ravelyn-test-psql" (the tests' ODBC path to PostgreSQL). python3-sqlglot
# parses the SQL Server statements as T-SQL in the tests.
set -euo pipefail
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  libgmp-dev libcups2-dev libgsf-1-dev libfreexl-dev
  unixodbc unixodbc-dev tdsodbc odbc-postgresql libpq-dev
  fonts-noto-cjk fonts-wqy-zenhei sqlite3 libsqlite3-dev postgresql
  cups cups-bsd printer-driver-cups-pdf poppler-utils xvfb xauth
  python3-sqlglot
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

register() { # name library
  local lib
  lib=$(ls /usr/lib/*/odbc/"$2" 2>/dev/null | head -n 1)
  [ -n "$lib" ] || return 0
  odbcinst -q -d -n "$1" >/dev/null 2>&1 && return 0
  printf '[%s]\nDescription=%s\nDriver=%s\n' "$1" "$1" "$lib" > /tmp/ravelyn-odbc.ini
  $SUDO odbcinst -i -d -f /tmp/ravelyn-odbc.ini >/dev/null
}
register "sql server" libtdsodbc.so
register "ravelyn-test-psql" psqlodbcw.so
