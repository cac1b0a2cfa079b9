#!/usr/bin/env bash
# Builds Brelloc Printing and starts it. On a machine with no printer the
# system's PDF printer is set up, so a print lands as a PDF file in ~/PDF/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# A container has no init: start the system's CUPS when nothing has.
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    $SUDO /usr/sbin/cupsd
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.1
    done
fi
# The PDF printer's package adds its queue only when CUPS ran at install time.
if ! lpstat -v 2>/dev/null | grep -q .; then
    $SUDO lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    $SUDO lpadmin -d PDF
fi

exec "${BUILD_DIR:-build}/ui/brelloc"
