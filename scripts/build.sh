#!/usr/bin/env bash
# Configures and builds the main tree into build/, through ccache where it is installed.
#   scripts/build.sh        everything: the programs, the tests and the benchmarks
#   scripts/build.sh app    only what the application runs with: numvex and numvex-eval, which
#                           bring their modules, skins and help along
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=
if command -v ccache >/dev/null; then
    launcher=ccache
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
if [ "${1:-}" = app ]; then
    cmake --build build --target numvex numvex-eval
else
    cmake --build build
fi
