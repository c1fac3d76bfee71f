#!/usr/bin/env bash
# Remakes the pictures of README.md and docs/user-guide.md (the scenes are described in
# docs/ScreenshotScene.cpp): the main window with section 1 computed and judged against a
# permitted drop of 5 %, its three menus dropped down, «Условия прокладки», «Подбор сечений»,
# a value dialog and the report of a five-section line, on a virtual X display (Xvfb) under
# Russian regional settings, taken with ImageMagick's import and reduced to a palette of 256
# colours. Run from anywhere; builds what it needs.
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

export DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=ru_RU.UTF-8
shoot() { # scene picture
    coproc scene { exec "$build/docs/screenshot_scene" "$1"; }
    scene_pid=$scene_PID
    read -r x y width height <&"${scene[0]}"
    # The palette keeps a picture of flat window colours exact and a third of its size.
    import -window root -crop "${width}x${height}+${x}+${y}" +repage -colors 256 \
        -define png:exclude-chunks=date,time "PNG8:$2"
    kill "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
    scene_pid=""
    echo "$2: ${width}x${height}"
}
shoot main docs/main-window.png
shoot file-menu docs/file-menu.png
shoot method-menu docs/method-menu.png
shoot norm-menu docs/norm-menu.png
shoot installation docs/installation-dialog.png
shoot sizing docs/sizing-dialog.png
shoot value docs/value-dialog.png
shoot report docs/report-window.png
