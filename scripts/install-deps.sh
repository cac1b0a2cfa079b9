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
    cups cups-daemon cups-client cups-core-drivers cups-bsd printer-driver-cups-pdf
    # the CUPS library, which the program reaches the scheduler through
    libcups2-dev
    # compresses the job's page
    libdeflate-dev
    # the window's font when the system has none of its first choices
    fonts-dejavu-core
    # Qt's own dialogs and buttons in the user's language
    qt6-translations-l10n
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
    # the German locale the translation tests run under
    locales
    # Debian's checks of the package
    lintian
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
    # Another apt may hold the lock for a while (unattended upgrades, a second shell).
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
        "${missing[@]}"
fi
[ "$set_name" = test ] && german_locale
exit 0
