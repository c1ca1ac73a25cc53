#!/usr/bin/env bash
# The real program in a private X server, three times:
#  1. c: has no base movie directory, so start-up shows two error messages before the window;
#     they are answered with Enter and the main window is found by its title.
#  2. c: holds a card's movies and the program starts from e:, so both sides follow c:'s base
#     movie directory; a row is clicked and the values are read as a screen reader hears them.
#     Then the source side goes to d:, a folder with two pairs side by side, and both are copied
#     onto the card, the first movie file held halfway while its progress window is pictured; a
#     picture of the window is saved.
#  3. One of the two pairs is moved back from the card to d:; then both pairs of d: are deleted into
#     the trash (the first question pictured), the version window is opened from the menu and a
#     folder is made with 新規作成.
# Usage: run_under_xvfb.sh ZELVORN GRAB_WINDOW MAKE_CARD OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$4
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
stop_xvfb() {
    [ -n "$xvfb" ] || return 0
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e" "$work/card/c" "$work/card/d" "$work/card/e" "$work/xdg"
chmod 700 "$work/xdg"
"$3" "$work/card/c"
"$3" --side-by-side "$work/card/d"
# The window titles are matched as UTF-8 text, whatever locale the caller runs in.
export LC_ALL=C.UTF-8
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb
# The server has no -auth; the caller's cookies stay out of it.
export XAUTHORITY="$work/no-xauthority"
log=$out/xvfb.log
: >"$log"

# The number is chosen here: a server left to pick one (-displayfd) takes no lock file, so others
# may start on its number. A display is taken if its lock file, its file socket or its abstract
# socket is: a server in a mount namespace of its own hides the first two but not the third, and
# clients try that one first.
taken() {
    [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ] ||
        grep -q " @/tmp/\.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# Whether the listening abstract socket of display $1 belongs to our server: a client that reaches
# it reaches us. Without abstract sockets (not Linux) the file socket is all there is.
ours() {
    [ -r /proc/net/unix ] || return 0
    local inode
    for inode in $(awk -v name="@/tmp/.X11-unix/X$1" '$8 == name && $4 == "00010000" { print $7 }' \
        /proc/net/unix); do
        [ -n "$(find "/proc/$xvfb/fd" -lname "socket:\[$inode\]" 2>/dev/null)" ] && return 0
    done
    return 1
}

# Starts a server on a free display and waits until it answers; gives up on it if it dies, does not
# answer or is not the one that answers. -noreset: the server must not reset between the starts of
# the program, when its last client leaves. -r: a key that xdotool holds down while the machine is
# busy must not repeat; a second Enter would answer the next message unseen.
start_xvfb() {
    local n=$1 _
    echo "--- display :$n" >>"$log"
    Xvfb ":$n" -noreset -r -nolisten tcp -screen 0 1024x768x24 >>"$log" 2>&1 &
    xvfb=$!
    for _ in $(seq 1 150); do
        kill -0 "$xvfb" 2>/dev/null || { echo "--- the server ended" >>"$log"; stop_xvfb; return 1; }
        if DISPLAY=":$n" timeout 10 xdpyinfo >/dev/null 2>&1; then
            ours "$n" && return 0
            echo "--- another server answers on :$n" >>"$log"
            break
        fi
        sleep 0.1
    done
    echo "--- no answer from the server on :$n" >>"$log"
    stop_xvfb
    return 1
}

give_up() {
    echo "end-to-end: $1; the X server's log follows" >&2
    cat "$log" >&2
    exit 1
}

display=
tries=0
for n in $(seq 1 200); do
    taken "$n" && continue
    tries=$((tries + 1))
    if start_xvfb "$n"; then
        display=$n
        break
    fi
    [ "$tries" -lt 5 ] || break
done
[ -n "$display" ] || give_up "no X server could be started ($tries tries)"
export DISPLAY=":$display"
if ! bash "$here/drive_window.sh" "$1" "$2" "$work" "$out"; then
    kill -0 "$xvfb" 2>/dev/null || {
        status=0
        wait "$xvfb" || status=$?
        xvfb=
        give_up "the run in the X server failed, and the server on $DISPLAY has ended with status $status"
    }
    give_up "the run in the X server on $DISPLAY failed"
fi
