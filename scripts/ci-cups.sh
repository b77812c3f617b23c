#!/bin/bash
# Starts CUPS when it is not running and adds the cups-pdf queue RAVELYN_PDF.
# Prints the folder cups-pdf writes its files to on stdout.
# Installs nothing. Never fails the run: when CUPS cannot be brought up it says
# why on stderr and exits 0; the print test then skips.
set -u

QUEUE=RAVELYN_PDF
OUTDIR=/var/spool/cups-pdf/ravelyn
CONF=/etc/cups/cups-pdf.conf

say() { echo "ci-cups: $*" >&2; }
give_up() { say "$*; the CUPS print test will skip"; exit 0; }

command -v cupsd >/dev/null 2>&1 || give_up "cupsd is not installed"
command -v lpadmin >/dev/null 2>&1 || give_up "lpadmin is not installed"
[ -f "$CONF" ] || give_up "$CONF missing (printer-driver-cups-pdf not installed)"
[ "$(id -u)" = 0 ] || give_up "must run as root to start cupsd and add a queue"

# Where cups-pdf writes: one folder for every user, anonymous jobs included.
mkdir -p "$OUTDIR" || give_up "cannot make $OUTDIR"
chmod 1777 "$OUTDIR"
set_conf() { # key value
    if grep -qE "^[#[:space:]]*$1[[:space:]]" "$CONF"; then
        sed -i -E "s|^[#[:space:]]*$1[[:space:]].*|$1 $2|" "$CONF"
    else
        echo "$1 $2" >>"$CONF"
    fi
}
set_conf Out "$OUTDIR"
set_conf AnonDirName "$OUTDIR"
set_conf UserUMask 0000

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    mkdir -p /run/cups
    cupsd >/dev/null 2>&1 || give_up "cupsd did not start (exit $?)"
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.2
    done
fi
lpstat -r 2>/dev/null | grep -q 'is running' || give_up "the CUPS scheduler does not answer"

if ! lpstat -v "$QUEUE" >/dev/null 2>&1; then
    model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt\.ppd/ {print $1; exit}')
    [ -n "$model" ] || model=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ {print $1; exit}')
    [ -n "$model" ] || give_up "no cups-pdf model in 'lpinfo -m'"
    lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$model" >&2 2>&1 || give_up "lpadmin refused the queue $QUEUE"
fi
cupsenable "$QUEUE" >/dev/null 2>&1
cupsaccept "$QUEUE" >/dev/null 2>&1
lpstat -v "$QUEUE" >/dev/null 2>&1 || give_up "queue $QUEUE is missing after lpadmin"

echo "$OUTDIR"
