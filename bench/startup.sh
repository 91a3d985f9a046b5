#!/usr/bin/env bash
# Start-up of the application: the time from exec to its window being mapped and painted on
# Xvfb, and its resident memory once started, each run with a fresh settings folder; the median
# of RUNS runs (10 unless set). When galculator is installed it is measured the same way, runs
# alternating, in a loopback-only network namespace (it may fetch data at start), and the
# ratios are printed. Goals on the project's machine: under 100 ms and under 35 MB.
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

g++ -O2 -std=c++17 -o "$work/window_probe" bench/window_probe.cpp -lX11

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
    echo "$out" | sed -E 's/startup_ms=([0-9.]+) rss_kb=([0-9-]+)/\1 \2/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/numvex.txt"
: >"$work/peer.txt"
echo "runs: $runs (exec to mapped and painted window; resident memory 1 s later)"
for i in $(seq 1 "$runs"); do
    if result=$(measure self "$app"); then
        echo "$result" >>"$work/numvex.txt"
        echo "  numvex    run $i: ${result% *} ms, $(( ${result#* } / 1024 )) MB"
    else
        echo "  numvex    run $i: no window"
    fi
    if [ -n "$peer" ]; then
        if result=$(measure peer "$peer"); then
            echo "$result" >>"$work/peer.txt"
            echo "  galculator run $i: ${result% *} ms, $(( ${result#* } / 1024 )) MB"
        else
            echo "  galculator run $i: no window"
        fi
    fi
done

[ -s "$work/numvex.txt" ] || { echo "startup: Numvex never showed its window" >&2; exit 1; }
numvex_ms=$(cut -d' ' -f1 "$work/numvex.txt" | median)
numvex_kb=$(cut -d' ' -f2 "$work/numvex.txt" | median)
printf 'numvex:     median start-up %s ms, resident memory %.1f MB\n' "$numvex_ms" \
    "$(echo "$numvex_kb / 1024" | bc -l)"
if [ -n "$peer" ] && [ -s "$work/peer.txt" ]; then
    peer_ms=$(cut -d' ' -f1 "$work/peer.txt" | median)
    peer_kb=$(cut -d' ' -f2 "$work/peer.txt" | median)
    printf 'galculator: median start-up %s ms, resident memory %.1f MB\n' "$peer_ms" \
        "$(echo "$peer_kb / 1024" | bc -l)"
    printf 'ratio numvex/galculator: start-up %.2f, memory %.2f\n' \
        "$(echo "$numvex_ms / $peer_ms" | bc -l)" "$(echo "$numvex_kb / $peer_kb" | bc -l)"
fi
