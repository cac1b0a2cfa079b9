#!/usr/bin/env bash
# Installs what building, running and testing Brelloc Printing needs on Debian.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
    libcups2-dev cups cups-daemon cups-client cups-core-drivers cups-bsd printer-driver-cups-pdf
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix wine64   # testing: the core cross-built for Windows, run under Wine
    xvfb xauth x11-apps xdotool imagemagick poppler-utils qpdf
    fonts-dejavu-core
)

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
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
