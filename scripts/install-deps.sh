#!/usr/bin/env bash
# Installs the Debian packages Brelloc Printing needs, in three nested sets:
#   run      building the program alone and printing with it (the run command)
#   package  run, and making the Debian package (scripts/package.sh)
#   test     package, and building and running the tests and benchmarks
#            (the test command; the default)
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

set_name=${1:-test}

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6printsupport6 libgl-dev
    libcups2-dev cups cups-daemon cups-client cups-core-drivers cups-bsd printer-driver-cups-pdf
    # compresses the job's page
    libdeflate-dev
    # the window's font when the system has none of its first choices
    fonts-dejavu-core
)
package_packages=(
    dpkg-dev file
    # renders the PNG icons from the SVG
    librsvg2-bin
    # check the metadata and the menu entry
    appstream desktop-file-utils
)
test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-apps xdotool imagemagick poppler-utils qpdf
    # the raster test queues: pdftopdf, gstoraster
    cups-filters ghostscript
    # CUPS's raster writer, for the raster reader's test
    libcupsimage2-dev
    # the core cross-built for Windows and its tests run under Wine
    g++-mingw-w64-x86-64-posix wine64
)

case "$set_name" in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
# Another apt may hold the lock for a while (unattended upgrades, a second shell).
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    "${missing[@]}"
