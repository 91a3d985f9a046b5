#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Numvex need.
# Only packages that are missing are installed, so a second run costs nothing.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins
    libcurl4-openssl-dev libxkbcommon-dev qt6-svg-dev
    # installing and packaging, and the checks of what is installed
    dpkg-dev file desktop-file-utils appstream lintian man-db
    # tests, fuzzing and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth icewm xclip x11-utils xdotool imagemagick bc python3 libxdamage-dev
    # the accessibility bus and a screen reader's view of it
    at-spi2-core python3-pyatspi dbus
    # a network namespace with only the loopback for the tests (unshare, ip)
    util-linux iproute2
    # the faces the skins name
    fonts-wine fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
        "${missing[@]}"; then
    # A fresh machine may have stale package lists.
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
        "${missing[@]}"
fi
