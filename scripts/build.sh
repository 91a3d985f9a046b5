#!/usr/bin/env bash
# Configures and builds the main tree into build/.
#   scripts/build.sh        everything: the programs, the tests and the benchmarks
#   scripts/build.sh app    only what the application runs with: numvex and numvex-eval, which
#                           bring their modules, skins and help along
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = app ]; then
    cmake --build build --target numvex numvex-eval
else
    cmake --build build
fi
