#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), as $BUILD_TYPE
# (RelWithDebInfo unless set), everything or only $BUILD_TARGET. Arguments
# go to CMake's configure step, such as -DBRELLOC_TESTS=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
