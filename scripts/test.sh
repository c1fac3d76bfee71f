#!/usr/bin/env bash
# Installs what is missing, then builds the project and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

# Widget tests run on Qt's offscreen platform unless a display is asked for.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
jobs="$(nproc)"

cmake --preset debug
cmake --build --preset debug -j "$jobs"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
ctest --preset debug -j "$jobs" | tee -a "$summary"

# A Release build with warnings as errors: the optimiser sees paths the debug build does not.
cmake --preset release-werror
cmake --build --preset release-werror -j "$jobs"

# clang-tidy over the project's own sources, as the debug build compiles them.
scripts/tidy.sh build/debug

# The whole test suite again under AddressSanitizer and UBSan, both stopping at the first
# report. LeakSanitizer joins where the machine lets it run (it suspends the process with
# ptrace, which some containers refuse); the probe is any instrumented program.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
leaks=1
ASAN_OPTIONS=detect_leaks=1 build/asan/tests/calc/calc_tests --gtest_filter=-* \
    >/dev/null 2>build/asan/lsan-probe.log || true
if grep -q 'LeakSanitizer has encountered a fatal error' build/asan/lsan-probe.log; then
    echo "test.sh: LeakSanitizer cannot run on this machine; no leak checks" >&2
    leaks=0
fi
asan="detect_leaks=$leaks:abort_on_error=1:detect_stack_use_after_return=1"
asan+=":check_initialization_order=1:strict_init_order=1"
ASAN_OPTIONS="$asan" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --preset asan -j "$jobs" | tee -a "$summary"

# A memcheck report of the program's windows that must be clean (no definite leak, no
# invalid access), whether or not LeakSanitizer could run: the start-up test builds the
# windows, computes, composes a report and closes them.
QT_QPA_PLATFORM=offscreen LC_ALL=ru_RU.UTF-8 valgrind --quiet --tool=memcheck \
    --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 \
    build/debug/tests/ui/startup_tests -silent

# The core's libFuzzer targets, 30 s each side by side, where clang is installed.
if command -v clang++ >/dev/null; then
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    fuzz/run.sh 30 build/fuzz
else
    echo "test.sh: clang++ not found; the fuzz targets are skipped" >&2
fi

# The Windows build, its installer and zip, and its tests under Wine (scripts/windows.sh):
# when LINOTRON_WINDOWS=1, or when Qt for Windows is already built and cached here.
windows_leg=(--if-cached)
[[ "${LINOTRON_WINDOWS:-}" != 1 ]] || windows_leg=()
scripts/windows.sh "${windows_leg[@]}" | tee -a "$summary"

# One closing line for all the test runs: "N passed, N failed".
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
