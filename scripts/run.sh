#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; a line file given as the
# argument (`scripts/run.sh FILE`) opens in it, named from the caller's folder. The program is
# built in a folder of its own (the `run` preset, build/run), so that its cached options (no
# tests, no benchmarks) never meet those of the tests' and the benchmarks' builds.
set -euo pipefail
caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"

scripts/install-deps.sh build
cmake --preset run
cmake --build --preset run -j "$(nproc)"

# The program is a desktop window: say so plainly rather than let Qt fail on a bare console.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run.sh: built build/run/ui/linotron, but there is no graphical session to show" >&2
    echo "run.sh: it in (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop." >&2
    exit 1
fi
cd "$caller"
exec "$root/build/run/ui/linotron" "$@"
