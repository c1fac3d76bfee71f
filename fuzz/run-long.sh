#!/usr/bin/env bash
# Fuzzes for longer than the test command does (SECONDS per target, 15 minutes unless
# told), keeping the grown corpus in build/fuzz/fuzz-long between runs. Builds first.
# Usage: fuzz/run-long.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
fuzz/run.sh "${1:-900}" build/fuzz build/fuzz/fuzz-long
