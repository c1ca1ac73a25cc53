#!/usr/bin/env bash
# Runs inside the X server that run_under_xvfb.sh started.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zelvorn=$1 grab=$2 work=$3 out=$4
pid=
bus= bus_address= a11y_address=

fail() { echo "end-to-end: $*" >&2; cat "$out/zelvorn.log" >&2; exit 1; }
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; pid=; }
trap 'stop; stop_bus' EXIT

# Starts the program with the given drive table, working in the given folder; more variables may
# follow.
start() {
    local drives=$1 folder=$2
    shift 2
    (cd "$folder" && exec env ZELVORN_DRIVES="$drives" "$@" "$zelvorn") >"$out/zelvorn.log" 2>&1 &
    pid=$!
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

gone() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

no_error_box() {
    if xdotool search --onlyvisible --name '^ｴﾗｰ$' >/dev/null 2>&1; then fail "$1"; fi
}

# A session bus of this run's own. The accessibility bus is asked for before the program starts, so
# that the program publishes its windows there from the start.
start_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/xdg/bus" --print-address=3 \
        3>"$work/bus-address" >"$out/dbus.log" 2>&1 &
    bus=$!
    for _ in $(seq 1 100); do
        [ -s "$work/bus-address" ] && break
        kill -0 "$bus" 2>/dev/null || break
        sleep 0.1
    done
    bus_address=$(head -n 1 "$work/bus-address" 2>/dev/null || true)
    a11y_address=$(on_bus dbus-send --session --print-reply=literal --reply-timeout=20000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress 2>&1) && [ -n "$bus_address" ] ||
        fail "no accessibility bus: $a11y_address"$'\n'"$(cat "$out/dbus.log")"
    read -r a11y_address <<<"$a11y_address"
}
on_bus() { DBUS_SESSION_BUS_ADDRESS=$bus_address "$@"; }
bus_pid() {
    dbus-send "--bus=$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{ print $2 }' || true
}
running() { [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]; }

# The accessibility bus, its launcher and its registry go when the session bus goes; whatever of
# them is left after a while is ended.
stop_bus() {
    [ -n "$bus" ] || return 0
    local helpers p _
    helpers="$(bus_pid "$bus_address" org.a11y.Bus) $(bus_pid "$a11y_address" org.freedesktop.DBus)"
    helpers+=" $(bus_pid "$a11y_address" org.a11y.atspi.Registry)"
    kill "$bus" 2>/dev/null || true
    wait "$bus" 2>/dev/null || true
    bus=
    for p in $helpers; do
        for _ in $(seq 1 50); do running "$p" || break; sleep 0.1; done
        ! running "$p" || kill "$p" 2>/dev/null || true
    done
}

read_accessible() { on_bus /usr/bin/python3 "$here/read_accessible.py" "$pid" "$@"; }

free_bytes() {
    local blocks size
    read -r blocks size < <(stat -f -c '%a %S' "$1")
    echo $((blocks * size))
}

# A size as the program shows it: whole kilobytes, rounded, with thousands separators.
kbyte_text() { echo "$((($1 + 512) / 1024)) KByte" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\>/\1,\2/' -e 'ta'; }

# 1. First start on a computer without the base movie directory. The malformed drive entry
#    must be reported on standard error and skipped, the others must work.
start "c=$work/c;e=$work/e;q=not/absolute" "$work/c"
for n in 1 2; do
    box=$(window_named 'ｴﾗｰ') || fail "error message $n did not appear"
    [ -z "$(xdotool search --onlyvisible --name '^Zelvorn$' 2>/dev/null || true)" ] ||
        fail "the main window came before error message $n"
    xdotool windowfocus --sync "$box" key Return
    gone "$box" || fail "error message $n did not close on Enter"
done
window_named 'Zelvorn' >/dev/null || fail "the main window did not appear"
no_error_box "a third error message appeared"
grep -q 'ZELVORN_DRIVES: entry "q=not/absolute" ignored' "$out/zelvorn.log" ||
    fail "the malformed drive entry was not reported on standard error"
stop

# 2. A computer with the card's movies, started from the card drive, published over AT-SPI.
card=$work/card/c
start_bus
free_before=$(free_bytes "$card")
start "c=$card;e=$work/card/e" "$work/card/e" \
    DBUS_SESSION_BUS_ADDRESS="$bus_address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
main=$(window_named 'Zelvorn') || fail "the main window did not appear with the movies"
no_error_box "an error message appeared with the movies"

# The movie list's first row is found as a screen reader finds it, and clicked.
row=
for _ in $(seq 1 100); do
    if found=$(read_accessible first-row 2>&1); then
        row=$found
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.2
done
[ -n "$row" ] || fail "the movie list's first row was not found over AT-SPI: $found"
read -r x y first <<<"$row"
xdotool mousemove "$x" "$y" click 1

# What a screen reader hears. The value labels are named by their headings, beside heading labels
# of the same name: a value is the description of the one that has one.
heard() { awk -F'\t' -v kind="$1" -v name="$2" '$1 == kind && $2 == name { print $3 }' "$work/heard"; }
misheard() {
    local bytes=0 f total free kb lo hi
    [ "$(awk -F'\t' '$1 == "selected" { print $2, $3 }' "$work/heard")" = "0 $first" ] ||
        { echo "the clicked row, 0 $first, is not the one selected"; return; }
    [ "$(heard label 状態表示 | wc -l)" = 1 ] && [ -z "$(heard label 状態表示)" ] ||
        { echo "the status line is not one empty label"; return; }
    # The clicked pair's size: its index file and its movie file.
    for f in $(find "$card" -type f \( -name "$first" -o -name "${first%.MAI}.MQV" \)); do
        bytes=$((bytes + $(stat -c %s "$f")))
    done
    total=$(kbyte_text "$bytes")
    [ "$(heard label 選択したファイルの合計 | grep . || true)" = "$total" ] ||
        { echo "the selection total is not $total"; return; }
    free=$(heard label 転送先の空容量 | grep . || true)
    [[ $free =~ ^[0-9][0-9,]*\ KByte$ ]] || { echo "the free space is not one number of kilobytes"; return; }
    # The free space of the destination, c:, moves with whatever else the machine writes meanwhile.
    kb=${free% KByte}
    kb=${kb//,/}
    lo=$free_before hi=$(free_bytes "$card")
    [ "$lo" -le "$hi" ] || { lo=$hi hi=$free_before; }
    [ $((kb * 1024)) -ge $((lo - slack)) ] && [ $((kb * 1024)) -le $((hi + slack)) ] ||
        { echo "the free space is not that of c:, $lo to $hi bytes"; return; }
    [ "$(awk -F'\t' '$1 == "combo"' "$work/heard" | wc -l)" = 2 ] &&
        [ "$(heard combo 'c: [c]' | sort | tr '\n' '|')" = "転送元 ドライブ|転送先 ドライブ|" ] ||
        { echo "the two drive lists do not both show c: and are not told apart"; return; }
}
slack=$((1024 * 1024 * 1024))
for _ in $(seq 1 15); do
    problem=
    read_accessible values >"$work/heard" 2>&1 || problem="nothing was read"
    [ -n "$problem" ] || problem=$(misheard)
    [ -n "$problem" ] || break
    sleep 0.2
done
[ -z "$problem" ] || fail "over AT-SPI, $problem; this was read:"$'\n'"$(cat "$work/heard")"

"$grab" "$main" "$out/zelvorn.png" || fail "no picture of the main window"
echo "end-to-end: two messages, then the window; with movies, $first read over AT-SPI; a picture in $out/zelvorn.png"
