#!/usr/bin/env bash
# Installs what building the Debian package needs (debian/control's Build-Depends), then builds it
# with dpkg-buildpackage from a copy of the tree in a scratch folder, so the checkout stays clean:
# build/package/zelvorn_<version>_<architecture>.deb. Then runs the package's autopkgtests on it
# (scripts/autopkgtest.sh): in a throw-away root unless ZELVORN_AUTOPKGTEST=host asks for this
# machine itself, or =no for none. Options for dpkg-buildpackage may follow;
# DEB_BUILD_OPTIONS=nocheck leaves all the tests out. The console shows the steps and a summary;
# all that the installing and the build print goes to build/package/package.log, what autopkgtest
# prints to build/package/autopkgtest.log.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/package
log=$PWD/build/package/package.log
: >"$log"
echo "package: installing what is missing"
# The names of what is installed come to the console as they go to the log.
status=0
scripts/setup.sh package 2>&1 | tee -a "$log" | sed -u -n 's/^Installing/package: installing/p' ||
    status=${PIPESTATUS[0]}
if [ "$status" != 0 ]; then
    echo "package: installing failed (status $status); the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit "$status"
fi
started=$SECONDS
scripts/build_package.sh --log "$log" build/package "$@"
deb=build/package/zelvorn_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package: the build made no $deb" >&2; exit 1; }
built=$((SECONDS - started))

tested=0
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    echo "autopkgtest: SKIPPED, as DEB_BUILD_OPTIONS=nocheck asks" | tee build/package/autopkgtest.result
else
    scripts/autopkgtest.sh "$deb" build/package | tee build/package/autopkgtest.result || tested=${PIPESTATUS[0]}
fi
echo "package: summary"
echo "package:   $deb, built in $built s"
echo "package:   $(grep -E '^autopkgtest: (PASSED|FAILED|SKIPPED)' build/package/autopkgtest.result | tail -n 1)"
rm -f build/package/autopkgtest.result
# A run that could not happen says so and fails nothing; a test that failed fails the whole.
[ "$tested" = 0 ] || [ "$tested" = 77 ] || exit "$tested"
