#!/usr/bin/env bash
# Builds the Debian package build/numvex_<version>_<arch>.deb with CPack. The package installs
# below /usr, where the modules go to the machine's multiarch library folder.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    >/dev/null
cmake --build build
rm -f build/numvex_*.deb
(cd build && cpack -G DEB -B "$PWD" >/dev/null)
rm -rf build/_CPack_Packages
ls build/numvex_*.deb
