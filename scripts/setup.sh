#!/usr/bin/env bash
# Installs what one purpose needs, and only what is missing. Debian, as root (or with sudo).
#   scripts/setup.sh start     building and starting Zelvorn (scripts/run.sh)
#   scripts/setup.sh package   building the Debian package: debian/control's Build-Depends and
#                              the packaging tools (scripts/package.sh)
#   scripts/setup.sh check     checking a built package: lintian, and running its autopkgtests in a
#                              throw-away root (scripts/autopkgtest.sh)
#   scripts/setup.sh test      all of the above, and every tool the tests use (scripts/test.sh);
#                              also what it does without a purpose
# Package names after the purpose are installed as well. Before apt changes anything, it says what
# it will install and upgrade: what was asked for, what that needs, and what the build dependencies
# pull in.
set -euo pipefail
cd "$(dirname "$0")/.."

start=(cmake ninja-build g++ qt6-base-dev libqt6svg6 fonts-ipafont-gothic)
package=(dpkg-dev)
# autopkgtest runs debian/tests on the built package, in a root that mmdebstrap writes and
# autopkgtest-virt-unshare unpacks afresh for each run (as a user, in a namespace of uidmap's ids).
check=(lintian autopkgtest mmdebstrap uidmap)
# The layout check; the sanitizers' libraries come with g++. The end-to-end run: an X server of its
# own, the tools that drive and read the window, a session bus for the screen reader's view. The
# engine's tests mount a FAT image in user space. The installed files' validators. The benchmarks
# are built with the tests, so that none of them falls behind the code.
test=("${start[@]}" "${package[@]}" "${check[@]}" clang-format libgtest-dev libbenchmark-dev
      xvfb x11-utils xdotool dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0
      fusefat dosfstools desktop-file-utils appstream man-db file)

purpose=${1:-test}
shift || true
case $purpose in
    start) wanted=("${start[@]}") ;;
    package) wanted=("${package[@]}") ;;
    check) wanted=("${check[@]}") ;;
    test) wanted=("${test[@]}") ;;
    *) echo "usage: scripts/setup.sh start|package|check|test [PACKAGE...]" >&2; exit 2 ;;
esac
wanted+=("$@")

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# What the package's build needs, as debian/control says; apt reads it from the folder itself.
build_deps=
[ "$purpose" = start ] || [ "$purpose" = check ] || dpkg-checkbuilddeps debian/control 2>/dev/null || build_deps=1
[ ${#missing[@]} -gt 0 ] || [ -n "$build_deps" ] || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
apt() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@"; }

# apt's own dry runs list each package it would unpack: "Inst NAME [OLD] (NEW ...)" for an upgrade,
# without [OLD] for a new one. A package both steps want is told once.
{
    if [ ${#missing[@]} -gt 0 ]; then apt-get -s install --no-install-recommends "${missing[@]}" || true; fi
    if [ -n "$build_deps" ]; then apt-get -s build-dep --no-install-recommends ./ || true; fi
} 2>/dev/null | awk -v asked=" ${missing[*]} " '
    function add(list, item) { return list == "" ? item : list ", " item }
    $1 == "Inst" && !seen[$2]++ {
        if ($3 ~ /^\[/) upgraded = add(upgraded, $2 " (" substr($3, 2, length($3) - 2) " to " substr($4, 2) ")")
        else if (index(asked, " " $2 " ")) new = add(new, $2)
        else needed = add(needed, $2)
    }
    $1 == "Remv" && !seen[$2]++ { removed = add(removed, $2) }
    END {
        if (new != "") print "apt-get will install: " new
        if (needed != "") print "apt-get will install, as they need them: " needed
        if (upgraded != "") print "apt-get will upgrade: " upgraded
        if (removed != "") print "apt-get will remove: " removed
    }' || true

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ -n "$build_deps" ] && ! dpkg-checkbuilddeps debian/control 2>/dev/null; then
    echo "Installing the build dependencies of debian/control"
    apt build-dep -y -qq --no-install-recommends ./
fi
