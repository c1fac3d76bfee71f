#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them on Qt's offscreen platform and on X11 under
# Xvfb; every figure is printed beside its reference measured in the same run.
# Usage: bench/run.sh [START-UP RUNS] [CLICKS]       (defaults 60 and 2000)
#   BUILD_DIR=build/somewhere bench/run.sh           to build elsewhere than build/release
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-60}"
clicks="${2:-2000}"
build="${BUILD_DIR:-build/release}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target startup_program startup_bare startup_label \
    startup_runner window_bench >/dev/null
bench="$build/bench"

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
    echo
    env QT_QPA_PLATFORM="$platform" DISPLAY=":$display" "$bench/window_bench" "$clicks" 2> >(quiet)
done
