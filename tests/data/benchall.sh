#!/bin/sh
# Every benchwindows case on one company database, then each window alone
# under /usr/bin/time for its peak memory: read to its last row, and its
# first screen. Run by hand from the source tree after a build:
#
#   tests/data/benchall.sh sqlite /path/to/copy.db [BUILD]
#   tests/data/benchall.sh postgresql "driver=postgresql;server=...;database=..." [BUILD]
#
# Log rows are written on login: give it a copy of a shared database.
set -eu
engine=$1
target=$2
bench=${3:-build}/tests/benchwindows
cases="outbound-open detail-all process-all process-month followup-month"
echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
for c in $cases; do
    "$bench" "$engine" "$target" "$c" 2>/dev/null | tail -1
done
peak=$(mktemp)
trap 'rm -f "$peak"' EXIT
for c in outbound-open detail-all process-all; do
    for mode in "" --first; do
        line=$(/usr/bin/time -o "$peak" -f "%M" "$bench" "$engine" "$target" "$c" --window-only $mode 2>/dev/null | tail -1)
        echo "$line peak-kb $(cat "$peak")"
    done
done
echo "# done $(date -u '+%H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
