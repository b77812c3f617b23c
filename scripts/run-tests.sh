#!/usr/bin/env bash
# Installs, builds, starts a local PostgreSQL server (and CUPS with a PDF
# queue) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
RAVELYN_TEST_PG=$(scripts/start-postgres.sh | tail -n 1)
export RAVELYN_TEST_PG
export RAVELYN_TEST_ODBC_DRIVER=ravelyn-test-psql
scripts/ci-cups.sh || true
cd build
ctest --output-on-failure -j "$(nproc)"
