#!/usr/bin/env bash
# Remakes docs/main-window.png (the main window with section 1 computed and judged against
# a permitted drop of 5 %) and
# docs/report-window.png (the report of a five-section line), on a virtual X display
# (Xvfb), taken with ImageMagick's import. Run from anywhere; builds what it needs.
# Needs, beyond scripts/install-deps.sh build: the Debian packages xvfb and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in Xvfb import; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (apt-get install xvfb imagemagick)" >&2; exit 1; }
done

build=build/screenshot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLINOTRON_BUILD_TESTS=OFF \
    -DLINOTRON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target screenshot_scene >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp &
xvfb_pid=$!
scene_pid=""
cleanup() {
    [[ -n "$scene_pid" ]] && kill "$scene_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
    sleep 0.1
done

export DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
shoot() { # scene picture
    coproc scene { exec "$build/docs/screenshot_scene" "$1"; }
    scene_pid=$scene_PID
    read -r x y width height <&"${scene[0]}"
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$2"
    kill "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
    scene_pid=""
    echo "$2: ${width}x${height}"
}
shoot main docs/main-window.png
shoot report docs/report-window.png
