#!/usr/bin/env bash
# Runs inside the X server that run_under_xvfb.sh started.
set -euo pipefail
zelvorn=$1 grab=$2 work=$3 out=$4
pid=

fail() { echo "end-to-end: $*" >&2; cat "$out/zelvorn.log" >&2; exit 1; }
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; pid=; }
trap stop EXIT

# Starts the program with the given drive table, working in the given folder.
start() {
    (cd "$2" && ZELVORN_DRIVES=$1 exec "$zelvorn") >"$out/zelvorn.log" 2>&1 &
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

# 2. A computer with the card's movies, started from the card drive.
start "c=$work/card/c;e=$work/card/e" "$work/card/e"
main=$(window_named 'Zelvorn') || fail "the main window did not appear with the movies"
no_error_box "an error message appeared with the movies"
sleep 1  # let the window paint
# The first row of the movie list: below the menu bar, the panes and the list's header.
xdotool mousemove --window "$main" 60 268 click 1
sleep 0.5
"$grab" "$main" "$out/zelvorn.png" || fail "no picture of the main window"
echo "end-to-end: two messages, then the window; with movies, a picture in $out/zelvorn.png"
