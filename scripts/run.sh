#!/usr/bin/env bash
# Builds Brelloc Printing alone (a Release build in build-release/, no tests
# or benchmarks) and starts it. On a machine with no printer the system's PDF
# printer is set up, so a print lands as a PDF file in ~/PDF/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
export BUILD_DIR=${BUILD_DIR:-build-release}
BUILD_TYPE=Release BUILD_TARGET=brelloc bash scripts/build.sh \
    -DBRELLOC_TESTS=OFF -DBRELLOC_BENCH=OFF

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

exec "$BUILD_DIR/ui/brelloc"
