#!/usr/bin/env bash
# Times numvex-eval and `bc -l` on the same file of plain arithmetic lines and prints the
# ratio. Usage: bench/eval_vs_bc.sh [path/to/numvex-eval] [lines]
set -euo pipefail
cd "$(dirname "$0")/.."
eval_program=${1:-build/numvex-eval}
lines=${2:-100000}
if [ ! -x "$eval_program" ]; then
    echo "no program at $eval_program; build the numvex-eval target first" >&2
    exit 1
fi
command -v bc >/dev/null || { echo "bc is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Digits, + - * /, brackets and a leading minus: a syntax both programs read the same way.
awk -v n="$lines" 'BEGIN {
    srand(20260815)
    split("+ - * /", ops, " ")
    for (i = 0; i < n; i++) {
        line = (rand() < 0.2 ? "-" : "") int(rand() * 1000)
        terms = 2 + int(rand() * 5)
        for (t = 0; t < terms; t++) {
            operand = int(rand() * 1000) + 1
            if (rand() < 0.3) operand = operand "." int(rand() * 100)
            if (rand() < 0.2) operand = "(" operand "+" int(rand() * 100) ")"
            line = line ops[1 + int(rand() * 4)] operand
        }
        print line
    }
}' >"$work/input.txt"

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" <"$work/input.txt" >"$work/out.txt"
    end=$(date +%s%N)
    printf '%.3f' "$(echo "scale=3; ($end - $start) / 1000000000" | bc)"
}

numvex=$(seconds "$eval_program")
[ "$(wc -l <"$work/out.txt")" -eq "$lines" ] || { echo "numvex-eval gave a wrong line count" >&2; exit 1; }
bc_time=$(seconds bc -l)
echo "lines:        $lines"
echo "numvex-eval:  ${numvex} s"
echo "bc -l:        ${bc_time} s"
printf 'ratio (bc / numvex-eval): %.2f\n' "$(echo "scale=2; $bc_time / $numvex" | bc)"
