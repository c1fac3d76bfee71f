#!/usr/bin/env bash
# Installs what is missing, then builds the project and runs every test. Every stage runs and
# says whether it passed; the script fails when any stage failed, and shows the end of the first
# failing stage's output again at the close (scripts/stages.sh); a stage that did not run says
# "skipped". Each stage's output is also kept in build/test-logs.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test || exit 1

# Widget tests run on Qt's offscreen platform unless a display is asked for.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
jobs="$(nproc)"
logs=build/test-logs
rm -rf "$logs"
stage_logs="$logs"
source scripts/stages.sh

build() { # preset
    cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

# The whole test suite again under AddressSanitizer and UBSan, both stopping at the first
# report. LeakSanitizer joins where the machine lets it run (it suspends the process with
# ptrace, which some containers refuse); the probe is any instrumented program.
asan_tests() {
    local leaks=1
    ASAN_OPTIONS=detect_leaks=1 build/asan/tests/calc/calc_tests --gtest_filter=-* \
        >/dev/null 2>build/asan/lsan-probe.log || true
    if grep -q 'LeakSanitizer has encountered a fatal error' build/asan/lsan-probe.log; then
        echo "test.sh: LeakSanitizer cannot run on this machine; no leak checks" >&2
        leaks=0
    fi
    local asan="detect_leaks=$leaks:abort_on_error=1:detect_stack_use_after_return=1"
    asan+=":check_initialization_order=1:strict_init_order=1"
    ASAN_OPTIONS="$asan" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" ctest --preset asan -j "$jobs"
}

# A memcheck report of the program's windows that must be clean (no definite leak, no invalid
# access), whether or not LeakSanitizer could run: the start-up test builds the windows,
# computes, composes a report and closes them.
memcheck() {
    QT_QPA_PLATFORM=offscreen LC_ALL=ru_RU.UTF-8 valgrind --quiet --tool=memcheck \
        --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 \
        build/debug/tests/ui/startup_tests -silent
}

# The core's libFuzzer targets, 30 s each side by side.
fuzz() {
    build fuzz && fuzz/run.sh 30 build/fuzz
}

stage debug-build build debug
stage debug-tests ctest --preset debug -j "$jobs"
# A Release build with warnings as errors: the optimiser sees paths the debug build does not.
stage release-werror-build build release-werror
# clang-tidy over the project's own sources, as the debug build compiles them.
stage clang-tidy scripts/tidy.sh build/debug
stage asan-build build asan
stage asan-tests asan_tests
stage memcheck memcheck
if command -v clang++ >/dev/null; then
    stage fuzz fuzz
else
    stage_skipped fuzz "clang++ not found"
fi

# The Windows build, its installer and zip, and its tests under Wine (scripts/windows.sh):
# when LINOTRON_WINDOWS=1, or when Qt for Windows is already built and cached here; otherwise
# windows.sh ends with the status that makes the stage "skipped".
windows_leg=(--if-cached)
[[ "${LINOTRON_WINDOWS:-}" != 1 ]] || windows_leg=()
stage windows scripts/windows.sh "${windows_leg[@]}"

# The closing lines: the tests of every ctest run, counted from what ctest reported, then every
# stage's verdict.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' \
    "$logs/debug-tests.log" "$logs/asan-tests.log" "$logs/windows.log" 2>/dev/null
stages_close
