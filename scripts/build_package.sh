#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage from a copy of the source tree in a scratch
# folder, so that the checkout stays as it is, and moves what it made into OUTPUT_FOLDER. Installs
# nothing (scripts/setup.sh package does). Options for dpkg-buildpackage may follow; without any,
# it builds the binary package unsigned, on every core. With --log, the build's thousands of lines are
# added to FILE, and standard output shows only its steps as they come, with the seconds since the
# start, a line every 30 s while a step goes on (and, should it fail, the log's last lines).
# Usage: scripts/build_package.sh [--log FILE] OUTPUT_FOLDER [DPKG_BUILDPACKAGE_OPTION...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=copy_checkout.sh
. "$source_dir/scripts/copy_checkout.sh"
usage() { echo "usage: scripts/build_package.sh [--log FILE] OUTPUT_FOLDER [OPTION...]" >&2; exit 2; }
log=
if [ "${1:-}" = --log ]; then
    [ $# -ge 3 ] || usage
    mkdir -p "$(dirname "$2")"
    log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    shift 2
fi
[ $# -ge 1 ] || usage
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift
[ $# -gt 0 ] || set -- -us -uc -b -Jauto

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-package.XXXXXX")
builder=
trap '[ -z "$builder" ] || kill "$builder" 2>/dev/null; rm -rf "$scratch"' EXIT
tree=$scratch/zelvorn
mkdir "$tree"
# The checkout's files, as the package's sources.
copy_checkout "$source_dir" "$tree"

echo "Building the package in $tree: dpkg-buildpackage $*"
if [ -z "$log" ]; then
    (cd "$tree" && dpkg-buildpackage "$@")
else
    echo "package: the whole log is $log"
    started=$SECONDS
    # Steps are looked for only in what the build adds to the log.
    touch "$log"
    before=$(wc -l <"$log")
    (cd "$tree" && exec dpkg-buildpackage "$@") >>"$log" 2>&1 &
    builder=$!
    told= toldAt=$SECONDS
    while kill -0 "$builder" 2>/dev/null; do
        # debhelper names each step on a line of its own: dh_auto_build, dh_auto_test, ...
        step=$(tail -n "+$((before + 1))" "$log" | grep -oE '^[[:space:]]*(dh_[a-z_]+|dpkg-[a-z]+)' | tail -n 1 |
            tr -d '[:space:]' || true)
        if [ -n "$step" ] && [ "$step" != "$told" ]; then
            echo "package: $((SECONDS - started)) s: $step"
            told=$step toldAt=$SECONDS
        elif [ $((SECONDS - toldAt)) -ge 30 ]; then
            # A step of minutes shows that it is alive every half minute, with how far it is where it
            # counts: make's [ 25%] (or ninja's [done/all]) while building, ctest's done/all while testing.
            count=$(tail -n "+$((before + 1))" "$log" | sed -nE -e 's;^\[ *([0-9]+)%\].*;\1 % built;p' \
                -e 's;^\[([0-9]+)/([0-9]+)\].*;\1 of \2 build steps done;p' \
                -e 's;^ *([0-9]+)/([0-9]+) Test .*;\1 of \2 tests done;p' | tail -n 1)
            echo "package: $((SECONDS - started)) s: still in ${told:-dpkg-buildpackage}${count:+, $count}"
            toldAt=$SECONDS
        fi
        sleep 1
    done
    status=0
    wait "$builder" || status=$?
    builder=
    if [ "$status" != 0 ]; then
        echo "package: dpkg-buildpackage failed (status $status); the last lines of $log:" >&2
        tail -n 60 "$log" >&2
        exit "$status"
    fi
    echo "package: built in $((SECONDS - started)) s"
fi
made=("$scratch"/*.deb "$scratch"/*.ddeb "$scratch"/*.buildinfo "$scratch"/*.changes)
for f in "${made[@]}"; do [ ! -e "$f" ] || mv -f "$f" "$out/"; done
ls "$out"/*.deb
