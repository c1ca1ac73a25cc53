#!/usr/bin/env bash
# Runs inside the X server that run_under_xvfb.sh started.
set -euo pipefail
zelvorn=$1 grab=$2 out=$3

"$zelvorn" >"$out/zelvorn.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() { echo "end-to-end: $*" >&2; cat "$out/zelvorn.log" >&2; exit 1; }

# Polls for a visible window with exactly this title; prints its id.
window_named() {
    for _ in $(seq 1 150); do
        kill -0 $pid 2>/dev/null || fail "the program ended early"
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

for n in 1 2; do
    box=$(window_named 'ｴﾗｰ') || fail "error message $n did not appear"
    [ -z "$(xdotool search --onlyvisible --name '^Zelvorn$' 2>/dev/null || true)" ] ||
        fail "the main window came before error message $n"
    xdotool windowfocus --sync "$box" key Return
    gone "$box" || fail "error message $n did not close on Enter"
done

main=$(window_named 'Zelvorn') || fail "the main window did not appear"
if xdotool search --onlyvisible --name '^ｴﾗｰ$' >/dev/null 2>&1; then fail "a third error message appeared"; fi
sleep 1  # let the window paint before the picture
"$grab" "$main" "$out/zelvorn.png" || fail "no picture of the main window"
grep -q 'ZELVORN_DRIVES: entry "q=not/absolute" ignored' "$out/zelvorn.log" ||
    fail "the malformed drive entry was not reported on standard error"
echo "end-to-end: main window shown after two messages; picture in $out/zelvorn.png"
