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
ctest --preset debug -j "$jobs"

# A Release build with warnings as errors: the optimiser sees paths the debug build does not.
cmake --preset release-werror
cmake --build --preset release-werror -j "$jobs"

# clang-tidy over the project's own sources, as the debug build compiles them.
scripts/tidy.sh build/debug
