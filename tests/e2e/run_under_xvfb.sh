#!/usr/bin/env bash
# The real program in a private X server, twice:
#  1. c: has no base movie directory, so start-up shows two error messages before the window;
#     they are answered with Enter and the main window is found by its title.
#  2. c: holds a card's movies and the program starts from e:, so both sides follow c:'s base
#     movie directory; a row is clicked and a picture of the window is saved.
# Usage: run_under_xvfb.sh ZELVORN GRAB_WINDOW MAKE_CARD OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$4
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e" "$work/card/c" "$work/card/e" "$work/xdg"
chmod 700 "$work/xdg"
"$3" "$work/card/c"
# The window titles are matched as UTF-8 text, whatever locale the caller runs in.
export LC_ALL=C.UTF-8
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb
unset XAUTHORITY

# -displayfd lets the server pick a display whose sockets it fully owns (another server on the
# machine may hold a display's abstract socket while its lock file is out of sight) and tells
# the number only once it accepts connections. No -auth: only this run knows the display.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$out/xvfb.log" &
xvfb=$!
for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
give_up() { echo "end-to-end: $1; the X server's log follows" >&2; cat "$out/xvfb.log" >&2; exit 1; }
[ -s "$work/display" ] || give_up "the X server did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
bash "$here/drive_window.sh" "$1" "$2" "$work" "$out" || give_up "the run in the X server failed"
