#!/usr/bin/env bash
# Configures and builds the main tree into build/, through ccache where it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=
if command -v ccache >/dev/null; then
    launcher=ccache
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
cmake --build build
