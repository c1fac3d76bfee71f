#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; a line file given as the
# argument (`scripts/run.sh FILE`) opens in it, named from the caller's folder.
set -euo pipefail
caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"

scripts/install-deps.sh build
cmake --preset release -DLINOTRON_BUILD_TESTS=OFF -DLINOTRON_BUILD_BENCH=OFF
cmake --build --preset release -j "$(nproc)" --target linotron

# The program is a desktop window: say so plainly rather than let Qt fail on a bare console.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run.sh: built build/release/ui/linotron, but there is no graphical session to show" >&2
    echo "run.sh: it in (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop." >&2
    exit 1
fi
cd "$caller"
exec "$root/build/release/ui/linotron" "$@"
