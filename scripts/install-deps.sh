#!/usr/bin/env bash
# Installs what building, running and testing Brelloc Printing needs on Debian.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
    libcups2-dev cups cups-daemon cups-client cups-core-drivers cups-bsd printer-driver-cups-pdf
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-apps xdotool imagemagick poppler-utils qpdf
    fonts-dejavu-core
    qt6-translations-l10n locales # Qt's own dialogs in the user's language; de_DE for the tests
)

# The German locale the translation tests run under.
german_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
german_locale
