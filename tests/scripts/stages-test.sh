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

# A stage whose command skipped its work (status 77) and one not run at all are skipped, neither
# passed nor failed; the count joins the closing line only then.
output="$(
    stage ran true
    stage leg sh -c 'echo nothing to run it with; exit 77'
    stage_skipped fuzz "clang++ not found"
    stages_close
    echo "close returned $?"
)"
echo "$output"
check "a skipped verdict" grep -q '^=== leg: skipped$' <<<"$output"
check "not passed" test "$(grep -c '^=== leg: passed$' <<<"$output")" -eq 0
check "its output" grep -q '^nothing to run it with$' <<<"$output"
check "a stage not run, with the reason" grep -q '^=== fuzz: skipped (clang++ not found)$' <<<"$output"
check "the count of skipped stages" grep -q '^stages: 1 passed, 0 failed, 2 skipped$' <<<"$output"
check "skipping passes" grep -q '^close returned 0$' <<<"$output"

output="$(
    stage skipped sh -c 'exit 77'
    stage broken false
    stages_close
    echo "close returned $?"
)"
check "a failure beside a skip" grep -q '^stages: 0 passed, 1 failed, 1 skipped (broken)$' <<<"$output"
check "the close fails with a skip" grep -q '^close returned 1$' <<<"$output"
exit "$fails"
