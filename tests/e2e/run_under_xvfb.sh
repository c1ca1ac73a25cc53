#!/usr/bin/env bash
# The real program in a private X server: drives c: and e: are temporary folders, and c: has no
# base movie directory, so start-up shows two error messages before the window. They are
# answered, the main window is found by its title, and a picture of it is saved.
# Usage: run_under_xvfb.sh ZELVORN GRAB_WINDOW OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e/PALM/PROGRAMS/RadavUzavod/100MQV01" "$work/e/MQ_ROOT/100MQV01" "$work/xdg"
chmod 700 "$work/xdg"
# The malformed entry must be reported and skipped, the others must work.
export ZELVORN_DRIVES="c=$work/c;e=$work/e;q=not/absolute"
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb
cd "$work/c"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/drive_window.sh" "$1" "$2" "$out"
