#!/usr/bin/env bash
# Start-up of the application beside a bare Qt window (bench/bare_window.cpp: one QWidget that
# paints a rectangle, built here with the system's compiler): the time from exec to the window
# being mapped and painted on Xvfb, the processor time the program had used by then (steadier from
# run to run than the clock), and the resident memory once started, each run with a fresh
# settings folder; the median of RUNS runs (10 unless set), the programs taking turns. The same
# bare window drawing one line of text ("0." in DejaVu Sans, bare_window --text) is measured too:
# what any program that shows a number pays for the system's fonts, beyond the bare window. When
# galculator is installed it is measured the same way, in a loopback-only network namespace (it
# may fetch data at start). Goals: Numvex within 1.15 times the bare window's start-up and
# within 6 MB of its resident memory, with the click sound on (the default).
#
#   bench/startup.sh                 measures build/numvex
#   NUMVEX=path/to/numvex RUNS=20 bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

app=$(realpath "${NUMVEX:-build/numvex}")
runs=${RUNS:-10}
if [ ! -x "$app" ]; then
    echo "startup: $app is not built (./run.sh or scripts/build.sh builds it)" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
netns=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$netns" ] && ip netns delete "$netns" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

g++ -O2 -std=c++17 -o "$work/window_probe" bench/window_probe.cpp -lX11 -lXdamage
# shellcheck disable=SC2046
g++ -O2 -std=c++17 -fPIC -o "$work/bare_window" bench/bare_window.cpp \
    $(pkg-config --cflags --libs Qt6Widgets)

# No window manager: the application's window is a child of the root, mapped by itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 200); do
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || { echo "startup: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM SESSION_MANAGER
export QT_QPA_PLATFORM=xcb

peer=""
if command -v galculator >/dev/null; then
    peer=$(command -v galculator)
    netns="numvex-bench-$$"
    if ip netns add "$netns" 2>/dev/null; then
        ip netns exec "$netns" ip link set lo up
    else
        echo "startup: no network namespace could be made (root needed); peers run without one"
        netns=""
    fi
else
    echo "startup: galculator is not installed; measuring Numvex alone"
fi

# One run of a program with fresh settings and runtime folders: "ms kB".
measure() {
    local run_dir
    run_dir=$(mktemp -d -p "$work")
    mkdir -p "$run_dir/config" "$run_dir/runtime" "$run_dir/home"
    chmod 700 "$run_dir/runtime"
    local prefix=()
    if [ "$1" = peer ] && [ -n "$netns" ]; then
        prefix=(ip netns exec "$netns")
    fi
    shift
    local out
    out=$(env HOME="$run_dir/home" XDG_CONFIG_HOME="$run_dir/config" \
        XDG_RUNTIME_DIR="$run_dir/runtime" XDG_CACHE_HOME="$run_dir/home/.cache" \
        "${prefix[@]}" "$work/window_probe" 1000 100 -- "$@" 2>/dev/null) || return 1
    rm -rf "$run_dir"
    echo "$out" | sed -E 's/startup_ms=([0-9.]+) rss_kb=([0-9-]+) cpu_ms=([0-9.-]+)/\1 \2 \3/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/numvex.txt"
: >"$work/bare.txt"
: >"$work/text.txt"
: >"$work/peer.txt"
echo "runs: $runs (exec to mapped and painted window; resident memory 1 s later)"
# One measured run, its line printed and its figures kept in the program's file.
run_one() {
    local label=$1 kind=$2 file=$3 i=$4 result
    shift 4
    if result=$(measure "$kind" "$@"); then
        echo "$result" >>"$file"
        local ms kb cpu
        read -r ms kb cpu <<<"$result"
        printf '  %-10s run %s: %s ms, %s MB, %s ms of processor time\n' "$label" "$i" "$ms" \
            "$((kb / 1024))" "$cpu"
    else
        printf '  %-10s run %s: no window\n' "$label" "$i"
    fi
}
for i in $(seq 1 "$runs"); do
    # The programs take turns going first, so neither always meets a cold or a warm cache.
    if [ $((i % 2)) = 1 ]; then
        run_one numvex self "$work/numvex.txt" "$i" "$app"
        run_one "bare Qt" self "$work/bare.txt" "$i" "$work/bare_window"
        run_one "with text" self "$work/text.txt" "$i" "$work/bare_window" --text
    else
        run_one "with text" self "$work/text.txt" "$i" "$work/bare_window" --text
        run_one "bare Qt" self "$work/bare.txt" "$i" "$work/bare_window"
        run_one numvex self "$work/numvex.txt" "$i" "$app"
    fi
    if [ -n "$peer" ]; then
        run_one galculator peer "$work/peer.txt" "$i" "$peer"
    fi
done

# The medians of a program's runs: "ms kB processor-ms".
medians() {
    local column
    for column in 1 2 3; do cut -d' ' -f"$column" "$1" | median; done | paste -sd' ' -
}
calc() { echo "$1" | bc -l; }
# LABEL MS KB CPU: a program's medians.
print_medians() {
    printf '%-11s median start-up %s ms, resident memory %.1f MB, processor %s ms\n' "$1" "$2" \
        "$(calc "$3 / 1024")" "$4"
}
# TITLE MS KB BASE_MS BASE_KB: a program's start-up and memory against another's.
print_against() {
    printf '%s: start-up %.2f times, memory %+.1f MB\n' "$1" "$(calc "$2 / $4")" \
        "$(calc "($3 - $5) / 1024")"
}

[ -s "$work/numvex.txt" ] || { echo "startup: Numvex never showed its window" >&2; exit 1; }
read -r numvex_ms numvex_kb numvex_cpu <<<"$(medians "$work/numvex.txt")"
print_medians numvex: "$numvex_ms" "$numvex_kb" "$numvex_cpu"
[ -s "$work/bare.txt" ] || { echo "startup: the bare Qt window never showed" >&2; exit 1; }
read -r bare_ms bare_kb bare_cpu <<<"$(medians "$work/bare.txt")"
print_medians "bare Qt:" "$bare_ms" "$bare_kb" "$bare_cpu"
print_against "numvex against the bare Qt window" "$numvex_ms" "$numvex_kb" "$bare_ms" "$bare_kb"
# Processor time to the painted window varies less from run to run than the clock does.
printf 'processor time to the painted window: %.2f times the bare window\n' \
    "$(calc "$numvex_cpu / $bare_cpu")"
if [ -s "$work/text.txt" ]; then
    read -r text_ms text_kb text_cpu <<<"$(medians "$work/text.txt")"
    print_medians "bare Qt with one line of text:" "$text_ms" "$text_kb" "$text_cpu"
    print_against "  the text alone against the bare window" "$text_ms" "$text_kb" "$bare_ms" \
        "$bare_kb"
    print_against "  numvex against the window with text" "$numvex_ms" "$numvex_kb" "$text_ms" \
        "$text_kb"
fi
if [ -n "$peer" ] && [ -s "$work/peer.txt" ]; then
    read -r peer_ms peer_kb peer_cpu <<<"$(medians "$work/peer.txt")"
    print_medians galculator: "$peer_ms" "$peer_kb" "$peer_cpu"
    printf 'ratio numvex/galculator: start-up %.2f, memory %.2f\n' \
        "$(calc "$numvex_ms / $peer_ms")" "$(calc "$numvex_kb / $peer_kb")"
fi
