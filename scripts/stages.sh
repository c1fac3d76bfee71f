# shellcheck shell=bash
# Stages of a long command, sourced by scripts/test.sh: every stage runs and says whether it
# passed, failed or was skipped, and the close names the failed ones and shows the end of the
# first one's output.
#   stage NAME COMMAND...     runs the command, its output shown and kept in $stage_logs/NAME.log;
#                             a command that ends with status 77 ($stage_skip_status) skipped
#                             its work, and the stage counts as skipped
#   stage_skipped NAME WHY    a stage not run at all, with the reason
#   stages_close              prints the verdicts; returns 1 when any stage failed
stage_logs="${stage_logs:-build/test-logs}"
stage_skip_status=77 # as Automake's and CTest's tests say "skipped"
passed_stages=()
failed_stages=()
skipped_stages=()

stage() {
    local name="$1" status
    shift
    mkdir -p "$stage_logs"
    echo "=== $name"
    "$@" 2>&1 | tee "$stage_logs/$name.log"
    status="${PIPESTATUS[0]}"
    if ((status == 0)); then
        passed_stages+=("$name")
        echo "=== $name: passed"
    elif ((status == stage_skip_status)); then
        skipped_stages+=("$name")
        echo "=== $name: skipped"
    else
        failed_stages+=("$name")
        echo "=== $name: FAILED"
    fi
}

stage_skipped() {
    skipped_stages+=("$1")
    echo "=== $1: skipped ($2)"
}

# "stages: 8 passed, 0 failed", with ", 1 skipped" added when a stage was skipped.
stages_close() {
    local verdict="stages: ${#passed_stages[@]} passed, ${#failed_stages[@]} failed"
    ((${#skipped_stages[@]} == 0)) || verdict+=", ${#skipped_stages[@]} skipped"
    if ((${#failed_stages[@]} == 0)); then
        echo "$verdict"
        return 0
    fi
    local first="${failed_stages[0]}"
    echo "=== the end of the first failing stage, $first ($stage_logs/$first.log):"
    tail -n 60 "$stage_logs/$first.log"
    echo "$verdict (${failed_stages[*]})"
    return 1
}
