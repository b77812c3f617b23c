#!/usr/bin/env bash
# Installs, builds, makes a demo workstation folder (demo/) with an embedded
# SQLite company database, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
DEMO=${RAVELYN_DEMO_DIR:-$PWD/demo}
if [ ! -f "$DEMO/company.db" ]; then
  mkdir -p "$DEMO"
  RAVELYN_ADMIN_PASSWORD=admin build/ravelyn --init-db --driver sqlite --database "$DEMO/company.db"
  build/ravelyn --init-workstation --workdir "$DEMO" --driver sqlite --database "$DEMO/company.db" \
    --server localhost --user ravelyn
  echo "Demo company database: $DEMO/company.db"
  echo "Log in as ADMIN with the password: admin"
fi
exec build/ravelyn --workdir "$DEMO"
