#!/usr/bin/env bash
# Installs what is missing, builds, then runs every test: the unit and widget tests, the
# X-server tests, the Qt-free libraries' tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers. No stage is optional: a missing script or tool
# fails the run, and every test that skipped itself is named at the end with its reason.
set -euo pipefail
cd "$(dirname "$0")"

for script in scripts/setup.sh scripts/build.sh scripts/build_sanitize.sh scripts/test_x11.sh \
    scripts/test_install.sh scripts/offline.sh scripts/fuzz.sh scripts/ctest_summary.py; do
    if [ ! -x "$script" ]; then
        echo "test.sh: $script is missing or not executable" >&2
        exit 1
    fi
done

# Results, and a private runtime folder so the tests never meet the user's running instance.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
mkdir -m 700 "$results/runtime"
export XDG_RUNTIME_DIR="$results/runtime"
export QT_QPA_PLATFORM=offscreen
# No test may reach the real rate feed: the default rate server becomes a closed port on
# 127.0.0.1, and the tests that start the application or a download run in a network
# namespace that has only the loopback (scripts/offline.sh), so a mistake cannot leak.
export NUMVEX_DEFAULT_RATE_SERVER=http://127.0.0.1:1/currency.ini

# Sets $cpu to the processor time (user and system, whole seconds) of every finished child so
# far: on a shared machine a stage's time on the clock depends on the others, this does not.
# `times` runs in this shell, as a subshell would count only its own children.
read_cpu() {
    times >"$results/times"
    cpu=$(awk 'END { split($0, t, /[ms ]+/); printf "%d", t[1] * 60 + t[2] + t[3] * 60 + t[4] }' \
        "$results/times")
}
timings=()
stage_name=
finish_stage() {
    if [ -n "$stage_name" ]; then
        read_cpu
        timings+=("$(printf '%5d s %6d s  %s' $((SECONDS - stage_start)) \
            $((cpu - stage_cpu)) "$stage_name")")
    fi
    stage_name=
}
stage() {
    finish_stage
    stage_name=$1
    stage_start=$SECONDS
    read_cpu
    stage_cpu=$cpu
    echo "== $1"
}

# Reads a ctest JUnit file: its passed tests into $passed, each skipped one named in
# $results/skipped and counted in $skipped_total.
skipped_total=0
touch "$results/skipped"
read_ctest_results() {
    local summary failed skipped
    summary=$(scripts/ctest_summary.py "$1")
    sed '$d' <<<"$summary" >>"$results/skipped"
    read -r passed failed skipped <<<"$(tail -1 <<<"$summary")"
    skipped_total=$((skipped_total + skipped))
    if [ "$failed" != 0 ]; then
        echo "test.sh: $failed failed tests in $1" >&2
        exit 1
    fi
}

stage "set-up"
scripts/setup.sh

stage "build"
scripts/build.sh

jobs=$(nproc)
stage "unit and widget tests"
scripts/offline.sh ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" \
    --output-junit "$results/main.xml"

stage "X server tests"
scripts/offline.sh scripts/test_x11.sh | tee "$results/x11.log"
x11_passed=$(sed -n 's/^\([0-9][0-9]*\) passed, 0 failed$/\1/p' "$results/x11.log" | tail -1)
if [ -z "$x11_passed" ]; then
    echo "test.sh: the X server tests reported no result" >&2
    exit 1
fi

stage "the Debian package and an installed copy"
scripts/offline.sh scripts/test_install.sh | tee "$results/install.log"
install_passed=$(sed -n 's/^\([0-9][0-9]*\) passed, 0 failed$/\1/p' "$results/install.log" | tail -1)
if [ -z "$install_passed" ]; then
    echo "test.sh: the package and installed-copy checks reported no result" >&2
    exit 1
fi

stage "sanitizer build (clang: the Qt-free libraries, their tests and the fuzzers)"
scripts/build_sanitize.sh

stage "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    scripts/offline.sh ctest --test-dir build-sanitize --output-on-failure --no-tests=error \
    -j "$jobs" --output-junit "$results/sanitize.xml"

stage "fuzzers"
scripts/fuzz.sh | tee "$results/fuzz.log"
fuzzers=$(grep -c ', no findings' "$results/fuzz.log" || true)
finish_stage

read_ctest_results "$results/main.xml"
main_passed=$passed
read_ctest_results "$results/sanitize.xml"
sanitize_passed=$passed
echo "== time per stage (on the clock, then processor time)"
printf '%s\n' "${timings[@]}"
read_cpu
printf '%5d s %6d s  in all\n' "$SECONDS" "$cpu"
echo "== skipped tests: $skipped_total"
cat "$results/skipped"
echo "== all tests passed: $main_passed unit and widget tests, $x11_passed X server checks," \
    "$install_passed package and installed-copy checks, $sanitize_passed sanitizer tests," \
    "$fuzzers fuzzers; $skipped_total skipped (named above)"
echo "all: $((main_passed + x11_passed + install_passed + sanitize_passed + fuzzers)) passed," \
    "0 failed, $skipped_total skipped"
