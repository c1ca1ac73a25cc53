# Sourced by the runs of the real program: a session of the run's own, a private X server, and
# the program's windows in it. The caller sets `work` (its scratch folder), `log` (the server's
# log) and `run_name` (how its messages start), and calls stop_xvfb when it ends; window_named
# needs the program's process id in `pid` and a `fail` function.

xvfb=

stop_xvfb() {
    [ -n "$xvfb" ] || return 0
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}

give_up() {
    echo "$run_name: $1; the X server's log follows" >&2
    cat "$log" >&2
    exit 1
}

# The window titles are matched as UTF-8 text, whatever locale the caller runs in. Qt must not start
# a session bus of its own; the server has no -auth, so the caller's cookies stay out of it.
private_session() {
    mkdir -p "$work/xdg"
    chmod 700 "$work/xdg"
    export LC_ALL=C.UTF-8
    export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb
    export XAUTHORITY="$work/no-xauthority"
}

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

# Where the system has abstract sockets (Linux), clients reach the server by its abstract socket
# alone, and no socket file, nor the folder for it, is left in /tmp.
unixSocket=
[ -r /proc/net/unix ] && unixSocket="-nolisten unix"

# Starts a server on display $1 and waits until it answers; gives up on it if it dies, does not
# answer or is not the one that answers. -noreset: the server must not reset between the starts of
# the program, when its last client leaves. -r: a key that xdotool holds down while the machine is
# busy must not repeat; a second Enter would answer the next message unseen.
start_xvfb() {
    local n=$1 _
    echo "--- display :$n" >>"$log"
    Xvfb ":$n" -noreset -r -nolisten tcp $unixSocket -screen 0 1024x768x24 >>"$log" 2>&1 &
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

# Starts a server on the first free display that works, within five tries, and exports DISPLAY.
start_private_display() {
    local n tries=0
    : >"$log"
    for n in $(seq 1 200); do
        taken "$n" && continue
        tries=$((tries + 1))
        if start_xvfb "$n"; then
            export DISPLAY=":$n"
            return 0
        fi
        [ "$tries" -lt 5 ] || break
    done
    give_up "no X server could be started ($tries tries)"
}

# Polls for a visible window with exactly this title; prints its id.
window_named() {
    for _ in $(seq 1 150); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        local id
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
