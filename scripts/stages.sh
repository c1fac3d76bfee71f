# Stages of a long command, sourced by scripts/test.sh: every stage runs and says whether it
# passed, and the close names the failed ones and shows the end of the first one's output.
#   stage NAME COMMAND...   runs the command, its output shown and kept in $stage_logs/NAME.log
#   stages_close            prints the verdicts; returns 1 when any stage failed
stage_logs="${stage_logs:-build/test-logs}"
passed_stages=()
failed_stages=()

stage() {
    local name="$1"
    shift
    mkdir -p "$stage_logs"
    echo "=== $name"
    if "$@" 2>&1 | tee "$stage_logs/$name.log"; then
        passed_stages+=("$name")
        echo "=== $name: passed"
    else
        failed_stages+=("$name")
        echo "=== $name: FAILED"
    fi
}

stages_close() {
    local verdict="stages: ${#passed_stages[@]} passed, ${#failed_stages[@]} failed"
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
