#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each, side by side, starting from the seed corpus
# in fuzz/corpus/<target> (copied into WORK_DIR, so that the repository keeps only its few
# seeds). A broken property or a sanitizer report fails the script; the input that caused
# it stays in WORK_DIR as <target>-crash-... and replays with
#   BUILD_DIR/fuzz/fuzz_<target> WORK_DIR/<target>-crash-...
# Usage: fuzz/run.sh SECONDS [BUILD_DIR] [WORK_DIR]   (BUILD_DIR from the fuzz preset)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR] [WORK_DIR]}"
build="${2:-build/fuzz}"
work="${3:-$build/fuzz-work}"
targets=(ParseNumber FormatPercent RunCalculate NumberTexts LineFile)

# Stack traces for UBSan as for ASan; both stop at the first report (the build says so).
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

mkdir -p "$work"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    # A target's dictionary (fuzz/<target>.dict: the words of its input) where it has one.
    dict=()
    [[ -f "fuzz/$target.dict" ]] && dict=(-dict="fuzz/$target.dict")
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$work/$target-" "${dict[@]}" \
        "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")"
        rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target.log")"
        echo "fuzz_$target: ${runs:-?} executions in ${seconds} s (${rate:-?}/s), nothing found"
    else
        status=1
        echo "fuzz_$target: FOUND A FAULT; log $work/$target.log:" >&2
        grep -E 'property broken|ERROR|runtime error|SUMMARY|Test unit written' \
            "$work/$target.log" >&2 || tail -n 30 "$work/$target.log" >&2
    fi
done
exit "$status"
