#!/usr/bin/env bash
# A new ctest run starts by sweeping what the runs that are over left in the tests' temporary
# folder: a run's folder whose ctest no longer runs goes, with all it holds, and the folder of a
# run still going (this one's, TMPDIR) stays.
# Usage: tmp_sweep_test.sh CTEST TESTS_BINARY_DIR TESTS_TMP_ROOT
set -euo pipefail
ctest=$1 tests=$2 root=$3
# Named by a number above the largest process id: no ctest runs under it.
stale=$root/$(($(cat /proc/sys/kernel/pid_max) + 1))
trap 'rm -rf "$stale"' EXIT
mkdir -p "$stale/left"
: >"$stale/left/file"
# Listing the tests is enough: the set-up comes first.
(cd "$tests" && "$ctest" -N >/dev/null 2>&1) || true
problems=()
[ ! -e "$stale" ] || problems+=("left the folder of a run that is over: $stale")
case ${TMPDIR:-} in
    "$root"/*) [ -d "$TMPDIR" ] || problems+=("removed the folder of this run, which still goes: $TMPDIR") ;;
esac
if [ ${#problems[@]} != 0 ]; then
    printf 'sweep: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "sweep: a new run's set-up removed a run's folder that was over and kept this run's"
