#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage from a copy of the source tree in a scratch
# folder, so that the checkout stays as it is, and moves what it made into OUTPUT_FOLDER. Installs
# nothing (scripts/setup.sh package does). Options for dpkg-buildpackage may follow; without any,
# it builds the binary package unsigned, on every core.
# Usage: scripts/build_package.sh OUTPUT_FOLDER [DPKG_BUILDPACKAGE_OPTION...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: scripts/build_package.sh OUTPUT_FOLDER [OPTION...]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift
[ $# -gt 0 ] || set -- -us -uc -b -Jauto

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/zelvorn
mkdir "$tree"
# The checkout's files, committed or not, without what git ignores (the build trees); outside a git
# checkout, everything but build/.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"
else
    tar -C "$source_dir" --exclude=./build -cf - . | tar -xf - -C "$tree"
fi

echo "Building the package in $tree: dpkg-buildpackage $*"
(cd "$tree" && dpkg-buildpackage "$@")
made=("$scratch"/*.deb "$scratch"/*.ddeb "$scratch"/*.buildinfo "$scratch"/*.changes)
for f in "${made[@]}"; do [ ! -e "$f" ] || mv -f "$f" "$out/"; done
ls "$out"/*.deb
