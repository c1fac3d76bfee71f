#!/usr/bin/env bash
# The cache of Qt and GoogleTest for Windows that scripts/windows.sh builds, with stand-ins for
# the two builds: a build that fails at any command stops and says "failed" with the end of its
# log; a second run while the first is building waits for the first's lock and builds nothing;
# with nothing cached, --if-cached ends at once as "skipped" (status 77) for scripts/test.sh.
# shellcheck disable=SC2016,SC2317 # the failing cases run later, the stand-ins when the script calls them
set -uo pipefail
XDG_CACHE_HOME="$(mktemp -d)"
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
source "$(dirname "$0")/../../scripts/windows.sh"
set +e

fails=0
check() { # description, condition...
    local what="$1"
    shift
    if ! "$@"; then
        echo "windows-cache-test: FAILED: $what"
        fails=1
    fi
}
built_gtest() {
    mkdir -p "$(gtest_prefix)"
    touch "$(gtest_prefix)/.complete"
}

# A Qt build whose compiler fails, and one where a later command fails on its own: each with
# the line of its output that tells why.
failing=(
    'run_logged "$work/build.log" sh -c "echo \"a.cpp:1: error: no such member\"; echo ninja: build stopped; exit 1"'
    'echo "ninja: build stopped" >"$work/build.log"; cp "$work/LICENSES" "$work/nowhere"'
)
why=('a.cpp:1: error: no such member' "cannot stat")
for i in "${!failing[@]}"; do
    output="$( (
        build_qt() {
            local work
            work="$(qt_prefix).build"
            mkdir -p "$work"
            eval "${failing[i]}"
            echo "the build went on"
        }
        build_gtest() { built_gtest; }
        fill_cache
        echo "the run went on"
    ) 2>&1)"
    status=$?
    echo "$output"
    check "$i: a failed build stops the run" test "$status" -ne 0
    check "$i: it says so" grep -q '^windows.sh: failed: building Qt for Windows' <<<"$output"
    check "$i: with the end of its log" grep -q '^ninja: build stopped$' <<<"$output"
    check "$i: and why" grep -qF "${why[i]}" <<<"$output"
    check "$i: nothing after the failure" test "$(grep -c 'went on' <<<"$output")" -eq 0
    check "$i: nothing cached" test ! -e "$(qt_prefix)/.complete"
done

# Two runs at once: the first builds, held until the second is waiting for the lock.
builds="$XDG_CACHE_HOME/builds"
go="$XDG_CACHE_HOME/go"
held_build() {
    echo built >>"$builds"
    for _ in $(seq 300); do
        [[ -e "$go" ]] && break
        sleep 0.1
    done
    mkdir -p "$(qt_prefix)"
    touch "$(qt_prefix)/.complete"
}
run() { (
    build_qt() { held_build; }
    build_gtest() { built_gtest; }
    fill_cache
) >"$XDG_CACHE_HOME/$1.log" 2>&1; }
wait_for() { # file, text
    for _ in $(seq 300); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
run first &
first=$!
check "the first run builds" wait_for "$builds" built
run second &
second=$!
check "the second waits" wait_for "$XDG_CACHE_HOME/second.log" 'waiting for another scripts/windows.sh'
touch "$go"
wait "$first"
check "the first run passes" test $? -eq 0
wait "$second"
check "the second run passes" test $? -eq 0
check "Qt built once" test "$(wc -l <"$builds")" -eq 1
check "and cached" test -e "$(qt_prefix)/.complete"

# Nothing cached: the leg is skipped, and says so, before installing or building anything.
output="$(XDG_CACHE_HOME="$XDG_CACHE_HOME/empty" bash "$(dirname "$0")/../../scripts/windows.sh" \
    --if-cached 2>&1)"
status=$?
check "--if-cached with nothing cached is skipped" test "$status" -eq 77
check "it says so" grep -q '^windows.sh: no Qt for Windows is cached; the Windows leg is skipped' <<<"$output"
check "it does nothing else" test "$(wc -l <<<"$output")" -eq 1
exit "$fails"
