#!/usr/bin/env bash
# Builds everything and runs every test. The tests start their own CUPS
# scheduler and use Qt's offscreen platform or a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 300
