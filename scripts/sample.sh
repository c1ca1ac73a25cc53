#!/usr/bin/env bash
# Starts ZELVORN on a sample, no card needed: c: is an empty card, d: a computer folder with six
# movies, both written by MAKE_SAMPLE into a temporary folder that goes when Zelvorn ends. So does
# the trash that the sample's deletes go to: Zelvorn runs with a home of the sample's own, and the
# user's trash stays as it was. scripts/run.sh --sample builds both programs and starts this; the
# arguments after them go to zelvorn.
# Usage: scripts/sample.sh ZELVORN MAKE_SAMPLE [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: scripts/sample.sh ZELVORN MAKE_SAMPLE [ARGUMENT...]" >&2; exit 2; }
program=$1 make_sample=$2
shift 2
sample=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-sample.XXXXXX")
trap 'rm -rf "$sample"' EXIT
drives=$("$make_sample" "$sample")
echo "The sample: c: is an empty card ($sample/card), d: a computer folder with six movies" \
    "($sample/computer). Both go when Zelvorn ends."
cd "$sample/card"
# A delete moves pairs into the trash of the home that Qt sees: one inside the sample, so that the
# user's own trash stays as it was. An X server that wants a cookie still finds the user's.
export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
mkdir -p "$sample/home/.local/share"
HOME=$sample/home XDG_DATA_HOME=$sample/home/.local/share ZELVORN_DRIVES=$drives "$program" "$@"
