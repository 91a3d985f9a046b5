#!/usr/bin/env bash
# Installs what is missing, builds, then runs every test: the unit and widget tests, the
# X-server tests, the engine under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzzers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh

# A private runtime folder, so the tests never meet the user's running instance.
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
# No test may reach the real rate feed: the default rate server becomes a closed port on
# 127.0.0.1, and the tests that start the application or a download run in a network
# namespace that has only the loopback (scripts/offline.sh), so a mistake cannot leak.
export NUMVEX_DEFAULT_RATE_SERVER=http://127.0.0.1:1/currency.ini

jobs=$(nproc)
echo "== unit and widget tests"
scripts/offline.sh ctest --test-dir build --output-on-failure -j "$jobs"

if [ -x scripts/test_x11.sh ]; then
    echo "== X server tests"
    scripts/offline.sh scripts/test_x11.sh
fi
echo "== the Debian package and an installed copy"
scripts/offline.sh scripts/test_install.sh

echo "== sanitizer build of the engine and the data objects"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMVEX_GUI=OFF \
    -DNUMVEX_SANITIZE=ON -DNUMVEX_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    scripts/offline.sh ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ -x scripts/fuzz.sh ]; then
    echo "== fuzzers"
    scripts/fuzz.sh
fi
echo "== all tests passed"
