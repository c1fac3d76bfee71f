#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the project's own sources, as compiled in
# the given build folder; any finding fails. Generated files (moc, uic) are left out.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default build/debug, which must have been built)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build/debug}"

tidy=""
for candidate in run-clang-tidy-14 run-clang-tidy; do
    if command -v "$candidate" >/dev/null; then
        tidy="$candidate"
        break
    fi
done
[[ -n "$tidy" ]] || {
    echo "tidy.sh: run-clang-tidy not found (scripts/install-deps.sh test installs it)" >&2
    exit 1
}
[[ -f "$build/compile_commands.json" ]] || {
    echo "tidy.sh: $build/compile_commands.json is missing; configure and build first" >&2
    exit 1
}
clang_tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"

# Sources and headers under the project's own folders; the build folder is not among them.
own="^$root/(calc|texts|files|widgets|report|ui|tests|bench|fuzz|docs)/"
"$tidy" -quiet -p "$build" -clang-tidy-binary "$clang_tidy" -j "$(nproc)" \
    -header-filter="$own" "$own" >"$build/clang-tidy.log" 2>&1 || {
    sed "s/\x1b\[[0-9;]*m//g" "$build/clang-tidy.log" | grep -E "(warning|error):" | sort -u >&2 || true
    echo "tidy.sh: clang-tidy found problems; the full output is in $build/clang-tidy.log" >&2
    exit 1
}
echo "tidy.sh: clang-tidy is clean"
