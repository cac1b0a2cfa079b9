#!/usr/bin/env bash
# Builds everything and runs every test. The tests start their own CUPS
# scheduler and use Qt's offscreen platform or a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 300

# Two more builds, each beside the main one: the program without CUPS, as it
# builds for Windows, and the Qt-free core cross-built for Windows and run
# under Wine, where a 32-bit long or a path of the build machine would show.
# Both must build without a warning. Every run's summary is printed; the last
# line adds them all up, and any failure fails the script.
cd - >/dev/null
main_build=${BUILD_DIR:-build}
main_build=${main_build%/}
total_passed=$(ctest --test-dir "$main_build" -N | sed -n 's/^Total Tests: //p')
total_failed=0
build_and_test() {
    local dir=$1
    shift
    BUILD_DIR=$dir BUILD_TARGET= bash scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    local log=$dir/ctest.log
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 | tee "$log" || true
    local counts
    counts=$(sed -En 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log")
    if [ -z "$counts" ]; then
        echo "$dir: ctest ran no test"
        total_failed=$((total_failed + 1))
        return
    fi
    read -r failed all <<<"$counts"
    total_passed=$((total_passed + all - failed))
    total_failed=$((total_failed + failed))
}
build_and_test "$main_build-nocups" -DCMAKE_DISABLE_FIND_PACKAGE_Cups=ON -DBRELLOC_BENCH=OFF
build_and_test "$main_build-windows" -DBRELLOC_CORE_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DBRELLOC_GTEST_SOURCE=/usr/src/googletest
echo "Total: $total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
