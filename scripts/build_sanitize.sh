#!/usr/bin/env bash
# Configures and builds build-sanitize/ with clang: the Qt-free libraries (the engine, the INI
# file, the tools' data objects, the command line), their tests and the libFuzzer targets, all
# under AddressSanitizer and UndefinedBehaviorSanitizer. One tree serves the sanitizer tests
# (./test.sh runs them) and the fuzzers (scripts/fuzz.sh).
#
#   scripts/build_sanitize.sh              builds everything
#   scripts/build_sanitize.sh TARGET ...   builds only those targets
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
    echo "build_sanitize: clang++ is missing (scripts/setup.sh installs it)" >&2
    exit 1
fi
launcher=
if command -v ccache >/dev/null; then
    launcher=ccache
fi
# Asserts stay on (no NDEBUG); -O1 keeps the fuzzers quick. The tests themselves build at -O0.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    -DNUMVEX_GUI=OFF -DNUMVEX_SANITIZE=ON -DNUMVEX_FUZZ=ON -DNUMVEX_BENCH=OFF >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build-sanitize "${targets[@]}"
