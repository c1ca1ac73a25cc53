#!/usr/bin/env bash
# Removes what the test runs that are over left in their temporary folders: FOLDER/PID, one for each
# ctest process, for each PID that no longer runs. A test stopped at its timeout had no chance to
# clean up after itself, and may have left a mount there: it comes off first, so that nothing
# beyond the folder is removed.
# Usage: sweep_tmp.sh FOLDER
set -euo pipefail
folder=$1
[ -d "$folder" ] || exit 0
for run in "$folder"/*; do
    [ -d "$run" ] || continue
    pid=${run##*/}
    ! [[ $pid =~ ^[0-9]+$ ]] || [ ! -d "/proc/$pid" ] || continue
    awk -v top="$run/" 'index($5, top) == 1 { print $5 }' /proc/self/mountinfo | sort -r |
        while read -r mount; do
            umount -l "$mount" 2>/dev/null || fusermount -u -z "$mount" 2>/dev/null || true
        done
    rm -rf --one-file-system "$run" || true
done
