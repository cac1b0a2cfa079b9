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
# Runs the tests of build dir $1 (those matching $2 when given) and adds
# their counts to the totals.
test_and_count() {
    local dir=$1
    local log=$dir/ctest.log
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 ${2:+-R "$2"} |
        tee "$log" || true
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
build_and_test() {
    local dir=$1
    shift
    BUILD_DIR=$dir BUILD_TARGET= bash scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    test_and_count "$dir"
}
build_and_test "$main_build-nocups" -DCMAKE_DISABLE_FIND_PACKAGE_Cups=ON -DBRELLOC_BENCH=OFF
build_and_test "$main_build-windows" -DBRELLOC_CORE_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DBRELLOC_GTEST_SOURCE=/usr/src/googletest

# The program and a few whole prints under AddressSanitizer and UBSan: the
# program itself started on a virtual display and printing from its command
# line, and the window's Print in the test's own process, against a private
# CUPS. Only what those tests need is built, so that the run stays short.
asan_build=$main_build-asan
cmake -S . -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELLOC_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$asan_build" -j "$(nproc)" --target brelloc print_command_line_test program_tests
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    test_and_count "$asan_build" '^(CommandLine/SameAsTheWindow|Program/ExitKey)'

echo "Total: $total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
