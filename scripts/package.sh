#!/usr/bin/env bash
# Installs what is missing, builds Zelvorn without sanitizers and packs it for Debian:
# build/package/zelvorn_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package
cpack --preset package
