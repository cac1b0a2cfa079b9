#!/usr/bin/env bash
# Makes the Debian package brelloc_<version>_<arch>.deb from a Release build
# of the program alone in build-package/ (or $BUILD_DIR) and prints its path.
# The build takes Debian's hardened flags from dpkg-buildflags, all of its
# hardening features on (DEB_BUILD_MAINT_OPTIONS, unless set), as a Debian
# package build does; arguments go to CMake's configure step.
# INSTALL_DEPS=no leaves the installed packages as they are. The maintainer
# is DEBFULLNAME <DEBEMAIL> when they are set (see packaging/maintainer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${INSTALL_DEPS:-yes}" = no ] || bash scripts/install-deps.sh package >&2
export BUILD_DIR=${BUILD_DIR:-build-package}
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
eval "$(dpkg-buildflags --export=sh)"
# The optimisation is dpkg-buildflags' too: Release adds only NDEBUG.
BUILD_TYPE=Release bash scripts/build.sh -DBRELLOC_TESTS=OFF -DBRELLOC_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "$@" >&2
cd "$BUILD_DIR"
rm -f brelloc_*.deb
cpack -G DEB >&2
ls "$PWD"/brelloc_*.deb
