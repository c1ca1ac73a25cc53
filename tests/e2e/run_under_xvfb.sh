#!/usr/bin/env bash
# The real program in a private X server, four times:
#  1. c: has no base movie directory, so start-up shows two error messages before the window;
#     they are answered with Enter and the main window is found by its title.
#  2. c: holds a card's movies and the program starts from e:, so both sides follow c:'s base
#     movie directory; a row is clicked and the values are read as a screen reader hears them.
#     Then the source side goes to d:, a folder with two pairs side by side, and both are copied
#     onto the card, the first movie file held halfway while the run's progress window is heard.
#  3. One of the two pairs is moved back from the card to d:; then both pairs of d: are deleted into
#     the trash, the version window is opened from the menu and a folder is made with 新規作成.
#  4. The sample of scripts/run.sh --sample shows its movies; two are copied onto its card and a
#     delete is cancelled, pictured on the way for the README: OUTPUT_FOLDER/screenshot.png,
#     copying.png and delete-question.png (scripts/pictures.sh copies them into docs/).
# Skips (77) when the X server or the tools that drive and read the window are missing.
# Usage: run_under_xvfb.sh ZELVORN GRAB_WINDOW MAKE_CARD MAKE_SAMPLE OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$5
missing=
for tool in Xvfb xdpyinfo xdotool dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || missing+=" $tool"
done
# The system's Python, which the window is read with, and its bindings of the accessibility library.
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || missing+=" python3-gi gir1.2-atspi-2.0"
if [ -n "$missing" ]; then
    echo "end-to-end: skipped, missing:$missing (scripts/setup.sh test installs them)"
    exit 77
fi
mkdir -p "$out"
work=$(mktemp -d)
log=$out/xvfb.log
run_name=end-to-end
# shellcheck source=private_x.sh
. "$here/private_x.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e" "$work/card/c" "$work/card/d" "$work/card/e"
"$3" "$work/card/c"
"$3" --side-by-side "$work/card/d"
private_session
start_private_display
if ! bash "$here/drive_window.sh" "$1" "$2" "$4" "$work" "$out"; then
    kill -0 "$xvfb" 2>/dev/null || {
        status=0
        wait "$xvfb" || status=$?
        xvfb=
        give_up "the run in the X server failed, and the server on $DISPLAY has ended with status $status"
    }
    give_up "the run in the X server on $DISPLAY failed"
fi
