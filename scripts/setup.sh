#!/usr/bin/env bash
# Installs what one purpose needs, and only what is missing. Debian, as root (or with sudo).
#   scripts/setup.sh start     building and starting Zelvorn (scripts/run.sh)
#   scripts/setup.sh package   building the Debian package: debian/control's Build-Depends and
#                              the packaging tools; running its autopkgtests in a throw-away root
#                              (scripts/package.sh)
#   scripts/setup.sh test      all of the above, and every tool the tests use (scripts/test.sh);
#                              also what it does without a purpose
# Package names after the purpose are installed as well.
set -euo pipefail
cd "$(dirname "$0")/.."

start=(cmake ninja-build g++ qt6-base-dev libqt6svg6 fonts-ipafont-gothic)
# autopkgtest runs debian/tests on the built package, in a root that mmdebstrap writes and
# autopkgtest-virt-unshare unpacks afresh for each run (as a user, in a namespace of uidmap's ids).
package=(dpkg-dev autopkgtest mmdebstrap uidmap)
# The layout check; the sanitizers' libraries come with g++. The end-to-end run: an X server of its
# own, the tools that drive and read the window, a session bus for the screen reader's view. The
# engine's tests mount a FAT image in user space. The installed files' validators, and lintian.
test=("${start[@]}" "${package[@]}" clang-format libgtest-dev
      xvfb x11-utils xdotool dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0
      fusefat dosfstools desktop-file-utils appstream man-db file lintian)

purpose=${1:-test}
shift || true
case $purpose in
    start) wanted=("${start[@]}") ;;
    package) wanted=("${package[@]}") ;;
    test) wanted=("${test[@]}") ;;
    *) echo "usage: scripts/setup.sh start|package|test [PACKAGE...]" >&2; exit 2 ;;
esac
wanted+=("$@")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
updated=
install() {
    [ -n "$updated" ] || { "${sudo[@]}" apt-get update -qq; updated=1; }
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@"
}

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    install install -y -qq --no-install-recommends "${missing[@]}"
fi

# What the package's build needs, as debian/control says; apt reads it from the folder itself.
if [ "$purpose" != start ] && ! dpkg-checkbuilddeps debian/control 2>/dev/null; then
    echo "Installing the build dependencies of debian/control"
    install build-dep -y -qq --no-install-recommends ./
fi
