#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/*_fuzz.cpp) in build-sanitize/ (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer; scripts/build_sanitize.sh) and runs them all at
# once, each for FUZZ_SECONDS (30) seconds (three fuzzers on two cores: some 20 seconds of a core
# each, on a corpus that persists). Each fuzzer keeps its corpus in
# build-sanitize/corpus/<name>/, which every run reads and grows, and also reads the seeds in
# tests/fuzz/corpus/<name>/ (never written). Fails on any crash, hang, leak or sanitizer report;
# crashing inputs are kept in build-sanitize/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-30}
build="$root/build-sanitize"

targets=()
for src in tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no fuzz targets in tests/fuzz/" >&2
    exit 1
fi
scripts/build_sanitize.sh "${targets[@]}"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
mkdir -p "$build/artifacts"

# One fuzzer; its exit status goes to $logs/<target>.status.
run_fuzzer() {
    local target=$1
    local name=${target%_fuzz}
    local corpus="$build/corpus/$name"
    local seeds=()
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        seeds=("$root/tests/fuzz/corpus/$name")
    fi
    local status=0
    (cd "$logs" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$corpus" "${seeds[@]}") >"$logs/$target.log" 2>&1 || status=$?
    echo "$status" >"$logs/$target.status"
}

for target in "${targets[@]}"; do
    run_fuzzer "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    log="$logs/$target.log"
    status=$(cat "$logs/$target.status" 2>/dev/null || echo "?")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    units=$(find "$build/corpus/${target%_fuzz}" -type f | wc -l)
    if [ "$status" != 0 ] || grep -qE 'runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
        echo "$target: FAILED (exit $status) after ${runs:-?} executions"
        grep -E -A30 'runtime error|ERROR: |SUMMARY' "$log" | head -60
        failed=1
    else
        echo "$target: ${runs:-?} executions in ${seconds} s, no findings; corpus $units inputs"
    fi
done
exit "$failed"
