#!/usr/bin/env bash
# debian/tests/in-private-session, which the window's autopkgtests run in: the command runs in an X
# server, a session bus and a runtime folder of its own, and its status is the session's, so that a
# test that fails fails there too; nothing of the session is left afterwards. Skips (77) without
# the X server and the session bus.
# Usage: private_session_test.sh IN_PRIVATE_SESSION
set -euo pipefail
session=$1
for tool in xvfb-run xauth Xvfb xdpyinfo dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (xvfb, xauth, x11-utils, dbus-daemon)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/bin"
failures=0

# xvfb-run ends its X server without waiting for it: the server's process id is noted, so that the
# test waits for the server, and its lock in /tmp, to be gone before it goes on.
printf '#!/bin/sh\necho $$ >>"%s"\nexec "%s" "$@"\n' "$work/servers" "$(command -v Xvfb)" >"$work/bin/Xvfb"
chmod 755 "$work/bin/Xvfb"

# In a session of its own: a display that answers, a bus, and a runtime folder, whose names it tells.
inside='xdpyinfo >/dev/null && [ -n "$DBUS_SESSION_BUS_ADDRESS" ] && [ -d "$XDG_RUNTIME_DIR" ] &&
    printf "%s\n%s\n" "$XDG_RUNTIME_DIR" "$DBUS_SESSION_BUS_ADDRESS" >"$REPORT"'
# Each case: the status that the session must end with, and the command.
cases=("0|$inside" "1|false" "3|$inside && exit 3")
for c in "${cases[@]}"; do
    expected=${c%%|*} command=${c#*|}
    rm -f "$work/report"
    status=0
    env -u AUTOPKGTEST_TMP PATH="$work/bin:$PATH" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/caller" \
        REPORT="$work/report" timeout 60 sh "$session" sh -c "$command" >"$work/said" 2>&1 || status=$?
    problems=()
    [ "$status" = "$expected" ] || problems+=("ended with status $status, not $expected")
    while read -r server; do
        timeout 30 tail -s 0.1 --pid="$server" -f /dev/null || problems+=("left its X server $server running")
    done < <(cat "$work/servers" 2>/dev/null)
    rm -f "$work/servers"
    if [ "$expected" != 1 ]; then
        runtime=$(sed -n 1p "$work/report" 2>/dev/null || true)
        bus=$(sed -n 2p "$work/report" 2>/dev/null || true)
        case $runtime in
            "$work/tmp/"?*) ;;
            *) problems+=("had no display, bus and runtime folder of its own (\"$runtime\")") ;;
        esac
        # Not in /tmp, where a bus ended at once would leave its socket: in the session's own folder.
        case $bus in
            "unix:path=$runtime/"?*) ;;
            *) problems+=("had a bus outside its runtime folder (\"$bus\")") ;;
        esac
    fi
    left=$(ls -A "$work/tmp")
    [ -z "$left" ] || problems+=("left $left in TMPDIR")
    for p in "${problems[@]}"; do
        echo "in-private-session: \"$command\" $p" >&2
        failures=$((failures + 1))
    done
    [ ${#problems[@]} = 0 ] || cat "$work/said" >&2
done
[ "$failures" = 0 ] || exit 1
echo "in-private-session: the command's status is the session's; nothing of the session is left"
