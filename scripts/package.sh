#!/usr/bin/env bash
# Makes the Debian package brelloc_<version>_<arch>.deb from a Release build
# of the program alone in build-package/ (or $BUILD_DIR) and prints its path.
# INSTALL_DEPS=no leaves the installed packages as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${INSTALL_DEPS:-yes}" = no ] || bash scripts/install-deps.sh package >&2
export BUILD_DIR=${BUILD_DIR:-build-package}
BUILD_TYPE=Release bash scripts/build.sh -DBRELLOC_TESTS=OFF -DBRELLOC_BENCH=OFF >&2
cd "$BUILD_DIR"
rm -f brelloc_*.deb
cpack -G DEB >&2
ls "$PWD"/brelloc_*.deb
