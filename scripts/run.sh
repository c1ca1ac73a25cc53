#!/usr/bin/env bash
# Installs what starting needs, builds Zelvorn and starts it.
#   scripts/run.sh            on this computer's drives
#   scripts/run.sh --sample   on a sample, no card needed: c: is an empty card, d: a computer folder
#                             with six movies; both are made in a temporary folder, gone when
#                             Zelvorn ends
# Any other argument goes to zelvorn itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh start
cmake --preset run >/dev/null
cmake --build --preset run --target zelvorn make_sample
program=$PWD/build/run/zelvorn
[ "${1:-}" = --sample ] || exec "$program" "$@"

shift
sample=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-sample.XXXXXX")
trap 'rm -rf "$sample"' EXIT
drives=$(build/run/sample/make_sample "$sample")
echo "The sample: c: is an empty card ($sample/card), d: a computer folder with six movies" \
    "($sample/computer). Both go when Zelvorn ends."
cd "$sample/card"
ZELVORN_DRIVES=$drives "$program" "$@"
