#!/usr/bin/env bash
# Installs what building the Debian package needs (debian/control's Build-Depends), then builds it
# with dpkg-buildpackage from a copy of the tree in a scratch folder, so the checkout stays clean:
# build/package/zelvorn_<version>_<architecture>.deb. Options for dpkg-buildpackage may follow;
# DEB_BUILD_OPTIONS=nocheck leaves the build's own tests out. Checking the package is left to the
# caller: the end says how to run lintian and the autopkgtests on it, as scripts/test.sh does. The
# console shows the steps; all that the installing and the build print goes to
# build/package/package.log.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/package
log=$PWD/build/package/package.log
: >"$log"
echo "package: installing what is missing"
# What apt is about to change, and the names of what is installed, come to the console as they go
# to the log.
status=0
scripts/setup.sh package 2>&1 | tee -a "$log" | sed -u -n -e 's/^Installing/package: installing/p' -e 's/^apt-get /package: apt-get /p' ||
    status=${PIPESTATUS[0]}
if [ "$status" != 0 ]; then
    echo "package: installing failed (status $status); the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit "$status"
fi
started=$SECONDS
scripts/build_package.sh --log "$log" build/package "$@"
name=zelvorn_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture)
deb=build/package/$name.deb
[ -f "$deb" ] || { echo "package: the build made no $deb" >&2; exit 1; }
echo "package: $deb, built in $((SECONDS - started)) s"
echo "package: to check it as scripts/test.sh does (scripts/setup.sh check installs the tools):"
echo "package:   lintian build/package/$name.changes"
echo "package:   scripts/autopkgtest.sh $deb build/package"
