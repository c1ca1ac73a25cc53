#!/usr/bin/env bash
# Installs what building the Debian package needs (debian/control's Build-Depends), then builds it
# with dpkg-buildpackage from a copy of the tree in a scratch folder, so the checkout stays clean:
# build/package/zelvorn_<version>_<architecture>.deb. Options for dpkg-buildpackage may follow;
# DEB_BUILD_OPTIONS=nocheck leaves the tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
exec scripts/build_package.sh build/package "$@"
