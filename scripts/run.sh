#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake --preset release -DLINOTRON_BUILD_TESTS=OFF -DLINOTRON_BUILD_BENCH=OFF
cmake --build --preset release -j "$(nproc)" --target linotron
exec build/release/ui/linotron "$@"
