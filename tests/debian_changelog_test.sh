#!/usr/bin/env bash
# The Debian package takes its version from debian/changelog: it must be the one the project
# declares, or the package and the program would disagree about what they are.
# Usage: debian_changelog_test.sh CHANGELOG VERSION
set -euo pipefail
changelog=$1 version=$2
command -v dpkg-parsechangelog >/dev/null || { echo "skipped: no dpkg-parsechangelog (dpkg-dev)"; exit 77; }
packaged=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$packaged" = "$version" ] || {
    echo "debian/changelog is at $packaged, the project at $version: add a changelog entry (dch -v $version)" >&2
    exit 1
}
echo "debian/changelog: $packaged, as the project"
