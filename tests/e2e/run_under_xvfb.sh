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
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e" "$work/card/c" "$work/card/e" "$work/xdg"
chmod 700 "$work/xdg"
"$3" "$work/card/c"
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/drive_window.sh" "$1" "$2" "$work" "$out"
