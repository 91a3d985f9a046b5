#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts Numvex.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh app
if [ -x build/numvex ]; then
    exec build/numvex "$@"
fi
exec build/numvex-eval "$@"
