#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them on Qt's offscreen platform and on X11 under
# Xvfb; every figure is printed beside its reference measured in the same run.
# Usage: bench/run.sh [START-UP RUNS] [CLICKS]       (defaults 60 and 2000)
#   BUILD_DIR=build/somewhere bench/run.sh           to build elsewhere than build/release
#   BEFORE=<git revision> bench/run.sh               also times the program as that revision
#                                                    built it, and the start-up against it
#   JOBS=4 bench/run.sh                              compile with 4 jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-60}"
clicks="${2:-2000}"
build="${BUILD_DIR:-build/release}"
before="${BEFORE:-}"
jobs="${JOBS:-$(nproc)}"

# The benchmarks switched on explicitly, whatever a cache of build/release holds (scripts/run.sh
# builds in build/run of its own).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLINOTRON_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target startup_program startup_bare startup_label \
    startup_runner window_bench >/dev/null
bench="$build/bench"

# The program as the earlier revision built it, from that revision's files alone.
if [[ -n "$before" ]]; then
    revision="$(git rev-parse --verify "$before^{commit}")"
    if [[ "$(cat "$build-before/src/.revision" 2>/dev/null)" != "$revision" ]]; then
        rm -rf "$build-before/src"
        mkdir -p "$build-before/src"
        git archive "$revision" | tar -x -C "$build-before/src"
        echo "$revision" >"$build-before/src/.revision"
    fi
    cmake -S "$build-before/src" -B "$build-before/build" -DCMAKE_BUILD_TYPE=Release \
        -DLINOTRON_BUILD_TESTS=OFF -DLINOTRON_BUILD_BENCH=ON >/dev/null
    cmake --build "$build-before/build" -j "$jobs" --target startup_program window_bench >/dev/null
fi

runtime="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$runtime"

# A private X server on the first free display number.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.05
done
[[ -e /tmp/.X11-unix/X$display ]] || {
    echo "bench/run.sh: Xvfb did not start" >&2
    exit 1
}

# The offscreen platform warns on every raise(); nothing else is expected on stderr.
quiet() { grep -v 'does not support raise()' >&2 || true; }

echo "$(nproc) cores, $(uname -r), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
for platform in offscreen xcb; do
    echo
    env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" \
        "$bench/startup_runner" "$runs" "$bench/startup_program" "$bench/startup_bare" \
        "$bench/startup_label"
    if [[ -n "$before" ]]; then
        echo
        echo "the program as $before built it:"
        env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" "$bench/startup_runner" "$runs" \
            "$build-before/build/bench/startup_program" "$bench/startup_bare" "$bench/startup_label"
        echo
        echo "against $before:"
        env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" "$bench/startup_runner" --before \
            "$runs" "$bench/startup_program" "$build-before/build/bench/startup_program"
    fi
    echo
    env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" "$bench/window_bench" "$clicks" 2> >(quiet)
    if [[ -n "$before" ]]; then
        echo
        echo "the windows as $before built them:"
        env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" \
            "$build-before/build/bench/window_bench" "$clicks" 2> >(quiet)
    fi
done
