#!/usr/bin/env bash
# Installs what building, running and testing Zelvorn needs, and only what is missing.
# Debian, as root (or with sudo).
set -euo pipefail

packages=(cmake ninja-build g++ clang-format qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          libqt6svg6 xvfb x11-utils xdotool fonts-ipafont-gothic
          dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0
          desktop-file-utils appstream man-db dpkg-dev file "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
