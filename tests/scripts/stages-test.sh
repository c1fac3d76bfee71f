#!/usr/bin/env bash
# The stages of the test command: a failing stage does not stop the later ones, every stage
# says its verdict, and the close fails, names the failed stages and shows the first one's end.
set -uo pipefail
stage_logs="$(mktemp -d)"
trap 'rm -rf "$stage_logs"' EXIT
source "$(dirname "$0")/../../scripts/stages.sh"

fails=0
check() { # description, condition...
    local what="$1"
    shift
    if ! "$@"; then
        echo "stages-test: FAILED: $what"
        fails=1
    fi
}

output="$(
    stage first true
    stage second sh -c 'echo the reason it broke; exit 3'
    stage third sh -c 'echo after the failure'
    stage fourth false
    stages_close
    echo "close returned $?"
)"
echo "$output"
check "every stage ran" grep -q '^after the failure$' <<<"$output"
check "verdicts" grep -q '^=== first: passed$' <<<"$output"
check "a failed verdict" grep -q '^=== second: FAILED$' <<<"$output"
check "the closing count" grep -q '^stages: 2 passed, 2 failed (second fourth)$' <<<"$output"
check "the first failure shown again" \
    grep -q '^=== the end of the first failing stage, second' <<<"$output"
check "its output" test "$(grep -c '^the reason it broke$' <<<"$output")" -eq 2
check "the close fails" grep -q '^close returned 1$' <<<"$output"

output="$(
    stage only true
    stages_close
    echo "close returned $?"
)"
check "all passed" grep -q '^stages: 1 passed, 0 failed$' <<<"$output"
check "the close passes" grep -q '^close returned 0$' <<<"$output"
exit "$fails"
