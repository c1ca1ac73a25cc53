#!/usr/bin/env bash
# Installs what starting needs, builds Zelvorn and starts it.
#   scripts/run.sh            on this computer's drives
#   scripts/run.sh --sample   on a sample, no card needed: c: is an empty card, d: a computer folder
#                             with six movies; both are made in a temporary folder, gone when
#                             Zelvorn ends, and so is the trash that the sample's deletes go to
#                             (scripts/sample.sh starts it)
# Any other argument goes to zelvorn itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh start
cmake --preset run >/dev/null
cmake --build --preset run --target zelvorn make_sample
program=$PWD/build/run/zelvorn
runtime=''
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
# Qt wants a runtime folder, and a console outside a desktop session (root's, say) has none: then
# Zelvorn gets one of its own, gone when it ends.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-runtime.XXXXXX")
    export XDG_RUNTIME_DIR=$runtime
fi
if [ "${1:-}" = --sample ]; then
    shift
    scripts/sample.sh "$program" "$PWD/build/run/sample/make_sample" "$@"
else
    "$program" "$@"
fi
