#!/usr/bin/env bash
# Runs inside the X server that run_under_xvfb.sh started.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zelvorn=$1 grab=$2 make_sample=$3 work=$4 out=$5
# shellcheck source=private_x.sh
. "$here/private_x.sh"
pid=
bus= bus_address= a11y_address=

fail() {
    echo "end-to-end: $*" >&2
    echo "windows on the screen:$(windows_seen)" >&2
    cat "$out/zelvorn.log" >&2
    exit 1
}
windows_seen() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
        printf ' "%s"' "$(xdotool getwindowname "$id" 2>/dev/null || true)"
    done
}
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

# The bytes of a pair, its index file and its movie file, wherever they are below the folder.
pair_bytes() {
    local bytes=0 f
    for f in $(find "$1" -type f \( -name "$2" -o -name "${2%.MAI}.MQV" \)); do
        bytes=$((bytes + $(stat -c %s "$f")))
    done
    echo "$bytes"
}

# What a screen reader hears. The value labels are named by their headings, beside heading labels
# of the same name: a value is the description of the one that has one.
heard() { awk -F'\t' -v kind="$1" -v name="$2" '$1 == kind && $2 == name { print $3 }' "$work/heard"; }
# The names in lines of one kind, sorted, on one line.
heard_names() { awk -F'\t' -v kind="$1" '$1 == kind { print $NF }' "$work/heard" | sort | xargs; }
drive_of() { awk -F'\t' -v side="$1 ドライブ" '$1 == "combo" && $3 == side { print $2 }' "$work/heard"; }

# Reads the window until the check (a command that prints what is wrong, or nothing) is content.
await_heard() {
    local what=$1 problem _
    shift
    for _ in $(seq 1 50); do
        problem=
        read_accessible values >"$work/heard" 2>&1 || problem="nothing was read"
        [ -n "$problem" ] || problem=$("$@")
        [ -n "$problem" ] || return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    fail "over AT-SPI $what, $problem; this was read:"$'\n'"$(cat "$work/heard")"
}

# The window as a whole: the status line, the two sides' drives, the rows of the movie list and
# the files of the destination's file list (sorted names).
shows() {
    local status=$1 source=$2 destination=$3 rows=$4 files=$5
    [ "$status" = '*' ] || [ "$(heard label 状態表示)" = "$status" ] ||
        { echo "the status line is not \"$status\""; return; }
    [ "$(drive_of 転送元)" = "$source" ] || { echo "the source drive is not $source"; return; }
    [ "$(drive_of 転送先)" = "$destination" ] || { echo "the destination drive is not $destination"; return; }
    [ "$(heard_names row)" = "$rows" ] || { echo "the movie list does not show $rows"; return; }
    [ "$(heard_names file)" = "$files" ] || { echo "the destination does not show $files"; return; }
}

# Exactly these rows are selected, their total is shown and the command can be pressed.
selected() {
    local folder=$1 command=$2 bytes=0 name total
    shift 2
    [ "$(heard_names selected)" = "$(printf '%s\n' "$@" | sort | xargs)" ] ||
        { echo "the selected rows are not $*"; return; }
    for name in "$@"; do bytes=$((bytes + $(pair_bytes "$folder" "$name"))); done
    total=$(kbyte_text "$bytes")
    [ "$(heard label 選択したファイルの合計 | grep . || true)" = "$total" ] ||
        { echo "the selection total is not $total"; return; }
    [ "$(heard button "$command")" = enabled ] || { echo "$command cannot be pressed"; return; }
}

# Opens a side's drive list and types the drive's letter and Enter, as a user does. The keys go to
# the window, wherever the pointer is.
choose_drive() {
    local problem
    timeout 20 xdotool windowfocus --sync "$main" || fail "the main window did not take the keyboard"
    problem=$(read_accessible open-drives "$1" 2>&1) || fail "the drive list of $1 did not open: $problem"
    xdotool key "$2" Return
}

# Clicks the movie list's rows of these files, the first alone and the others with Ctrl.
select_rows() {
    local rows name x y with=
    rows=$(read_accessible rows 2>&1) || fail "the movie list's rows were not read: $rows"
    for name in "$@"; do
        read -r x y < <(awk -v name="$name" '$3 == name { print $1, $2 }' <<<"$rows")
        [ -n "$x" ] || fail "no row of the movie list shows $name:"$'\n'"$rows"
        if [ -z "$with" ]; then
            xdotool mousemove "$x" "$y" click 1
            with=ctrl
        else
            xdotool keydown ctrl mousemove "$x" "$y" click 1 keyup ctrl
        fi
    done
}

# Clicks the showing button or menu entry of that name once it has its place on the screen.
click() {
    local place x y _
    for _ in $(seq 1 50); do
        if place=$(read_accessible where "$1" "$2" 2>&1); then
            read -r x y <<<"$place"
            xdotool mousemove "$x" "$y" click 1
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    fail "the $1 $2 could not be clicked: $place"
}

# Waits until no button or menu entry of that name shows: a menu entry that is gone has done its work.
closed() {
    local seen _
    for _ in $(seq 1 50); do
        seen=$(read_accessible where "$1" "$2" 2>&1) || ! grep -q '^0 showing' <<<"$seen" || return 0
        sleep 0.2
    done
    fail "the $1 $2 still shows: $seen"
}

# Waits until the showing window of this title has a label of exactly this text.
asks() {
    local seen _
    for _ in $(seq 1 50); do
        seen=$(read_accessible window "$1" 2>&1) && grep -qxF "label"$'\t'"$2" <<<"$seen" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    fail "the window $1 did not say \"$2\"; seen: $seen"
}

press() {
    local problem
    problem=$(read_accessible press "$1" 2>&1) || fail "$1 could not be pressed: $problem"
}

same() { cmp -- "$1" "$2" >"$work/cmp" 2>&1 || fail "$2 is not the same as $1: $(cat "$work/cmp")"; }

# A folder holds exactly these files: nothing half-written or misplaced is left beside them.
holds() {
    local found
    found=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | xargs)
    [ "$found" = "$2" ] || fail "$1 holds $found, not $2"
}

# A picture of a window once it has painted what was heard: two pictures in a row alike.
picture() {
    local _
    for _ in $(seq 1 10); do
        "$grab" "$1" "$work/picture.png" || fail "no picture of the window $1"
        cmp -s "$work/picture.png" "$2" && return 0
        mv "$work/picture.png" "$2"
    done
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

# 2. A computer with the card's movies in c: and two other movies in a folder, d:, started from
#    the card drive, published over AT-SPI.
card=$work/card/c card_index=$work/card/c/PALM/PROGRAMS/RadavUzavod/100MQV01 card_movie=$work/card/c/MQ_ROOT/100MQV01
loose=$work/card/d kept=$work/kept loose_files="M0101.MAI M0101.MQV M0102.MAI M0102.MQV"
drives="c=$card;d=$loose;e=$work/card/e"
cp -R "$loose" "$kept"
start_bus
free_before=$(free_bytes "$card")
# The copy of a movie file stops halfway until the run has heard its progress window.
release=$work/release
start "$drives" "$work/card/e" DBUS_SESSION_BUS_ADDRESS="$bus_address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LD_PRELOAD="$ZELVORN_E2E_HOLD_COPY" ZELVORN_E2E_RELEASE="$release" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
main=$(window_named 'Zelvorn') || fail "the main window did not appear with the movies"
no_error_box "an error message appeared with the movies"

# The movie list's first row is found as a screen reader finds it, and clicked.
row=
for _ in $(seq 1 100); do
    if found=$(read_accessible rows 2>&1); then
        row=$(head -n 1 <<<"$found")
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.2
done
[ -n "$row" ] || fail "the movie list's first row was not found over AT-SPI: $found"
read -r x y first <<<"$row"
xdotool mousemove "$x" "$y" click 1

misheard() {
    local total free kb lo hi
    [ "$(awk -F'\t' '$1 == "selected" { print $2, $3 }' "$work/heard")" = "0 $first" ] ||
        { echo "the clicked row, 0 $first, is not the one selected"; return; }
    [ "$(heard label 状態表示 | wc -l)" = 1 ] && [ -z "$(heard label 状態表示)" ] ||
        { echo "the status line is not one empty label"; return; }
    total=$(kbyte_text "$(pair_bytes "$card" "$first")")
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
await_heard "with the movies" misheard

# The two pairs of the computer's folder, d:, are copied onto the card: c: with its ClieDir button
# on, so the index files and the movie files go to their two device folders. The card holds a movie
# file of M0102 without its index file, as a crash leaves one: the run asks before it replaces it,
# in front of its progress window, and a click of the mouse answers.
printf 'left by a crash' >"$card_movie/M0102.MQV"
card_files="M0001.MAI M0002.MAI M0003.MAI M0004.MAI"
choose_drive 転送元 d
await_heard "with d: as the source" shows '' 'd: [d]' 'c: [c]' "M0101.MAI M0102.MAI" "$card_files"
select_rows M0101.MAI M0102.MAI
await_heard "with two rows selected" selected "$loose" コピー M0101.MAI M0102.MAI
# Clicked, not pressed over AT-SPI: the press would wait for the copy, which waits for the run.
click button コピー
window_named ファイルのコピー >/dev/null || fail "no progress window came up for the held copy"
# One window for the whole run, held halfway through the first pair's movie file, as a screen reader
# hears it: the pair and its count, the file, the bytes of both pairs, the rate and the time left.
held() {
    local rate left
    [ "$(heard label ムービー | grep . || true)" = "M0101.MAI ( 1 / 2 )" ] ||
        { echo "the pair is not M0101.MAI ( 1 / 2 )"; return; }
    [ "$(heard label ファイル名 | grep . || true)" = M0101.MQV ] || { echo "the file is not M0101.MQV"; return; }
    [ "$(heard label 転送済み | grep . || true)" = "1.7 MB / 5.0 MB" ] ||
        { echo "the bytes are not 1.7 MB / 5.0 MB"; return; }
    rate=$(heard label 転送速度 | grep . || true) left=$(heard label 残り時間 | grep . || true)
    [[ $rate =~ ^[0-9][0-9.,]*\ [KMG]B/秒$ ]] || { echo "the rate is not a size a second"; return; }
    [[ $left =~ ^約\ [0-9]+\ 秒$ ]] || { echo "the time left is not some seconds"; return; }
}
await_heard "while the copy is held" held
touch "$release"
progress=$(window_named ファイルのコピー) || fail "the progress window went before the question"
click button 'はい(Y)'
question_gone() {
    [ -z "$(read_accessible where button 'はい(Y)' 2>/dev/null)" ] || echo "the question still shows"
}
await_heard "after the question was answered" question_gone
card_files="M0001.MAI M0002.MAI M0003.MAI M0004.MAI M0101.MAI M0102.MAI"
await_heard "after the copy" shows 終了しました。 'd: [d]' 'c: [c]' "M0101.MAI M0102.MAI" "$card_files"
for name in M0101 M0102; do
    same "$kept/$name.MAI" "$card_index/$name.MAI"
    same "$kept/$name.MQV" "$card_movie/$name.MQV"
    same "$kept/$name.MAI" "$loose/$name.MAI"
    same "$kept/$name.MQV" "$loose/$name.MQV"
done
holds "$card_index" "$card_files"
holds "$card_movie" "M0001.MQV M0002.MQV M0003.MQV M0101.MQV M0102.MQV"
holds "$loose" "$loose_files"
stop

# 3. One pair moved back, with the sides the other way round: the card's base movie directory is
#    the source, d: the destination. The pair's files at d: are gone meanwhile, so nothing is
#    replaced.
rm "$loose/M0101.MAI" "$loose/M0101.MQV"
# The home is the run's own, so that what is deleted later goes to a trash of its own.
home=$work/home
mkdir -p "$home"
start "$drives" "$work/card/e" DBUS_SESSION_BUS_ADDRESS="$bus_address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    HOME="$home" XDG_DATA_HOME="$home/.local/share"
main=$(window_named 'Zelvorn') || fail "the main window did not appear for the move"
no_error_box "an error message appeared before the move"
card_rows="M0001.MAI M0002.MAI M0003.MAI M0004.MAI M0101.MAI M0102.MAI"
await_heard "before the move" shows '' 'c: [c]' 'c: [c]' "$card_rows" "$card_files"
choose_drive 転送先 d
await_heard "with d: as the destination" shows '' 'c: [c]' 'd: [d]' "$card_rows" "M0102.MAI M0102.MQV"
select_rows M0101.MAI
await_heard "with one row selected" selected "$card" 移動 M0101.MAI
press 移動
card_rows="M0001.MAI M0002.MAI M0003.MAI M0004.MAI M0102.MAI"
await_heard "after the move" shows 終了しました。 'c: [c]' 'd: [d]' "$card_rows" "$loose_files"
for name in M0101 M0102; do
    same "$kept/$name.MAI" "$loose/$name.MAI"
    same "$kept/$name.MQV" "$loose/$name.MQV"
done
same "$kept/M0102.MAI" "$card_index/M0102.MAI"
same "$kept/M0102.MQV" "$card_movie/M0102.MQV"
holds "$card_index" "M0001.MAI M0002.MAI M0003.MAI M0004.MAI M0102.MAI"
holds "$card_movie" "M0001.MQV M0002.MQV M0003.MQV M0102.MQV"
holds "$loose" "$loose_files"

# 4. Both pairs of d: deleted with the Delete key: はい, which has the focus, to the first question,
#    全てはい to the second. They go to the trash of the run's home, each file with its info entry.
choose_drive 転送元 d
await_heard "with d: on both sides" shows '*' 'd: [d]' 'd: [d]' "M0101.MAI M0102.MAI" "$loose_files"
select_rows M0101.MAI M0102.MAI
await_heard "with the two rows of d: selected" selected "$loose" 削除 M0101.MAI M0102.MAI
timeout 20 xdotool windowfocus --sync "$main" key Delete || fail "the main window did not take the Delete key"
asks 確認 "M0101.MAI & .MQV ファイルを削除しますか？"
question=$(window_named 確認) || fail "the first question is not a window"
timeout 20 xdotool windowfocus --sync "$question" key Return || fail "the first question did not take Enter"
asks 確認 "M0102.MAI & .MQV ファイルを削除しますか？"
click button 全てはい
await_heard "after the delete" shows 終了しました。 'd: [d]' 'd: [d]' "" ""
trash=$home/.local/share/Trash
holds "$loose" ""
holds "$trash/files" "$loose_files"
holds "$trash/info" "$(printf '%s.trashinfo\n' $loose_files | xargs)"
for name in $loose_files; do
    same "$kept/$name" "$trash/files/$name"
    grep -qxF "Path=$loose/$name" "$trash/info/$name.trashinfo" ||
        fail "the trash does not say where $name came from: $(cat "$trash/info/$name.trashinfo")"
done

# 5. The version window from the menu, twice: one window. Esc closes it.
version_title='Zelvornのﾊﾞｰｼﾞｮﾝ情報'
for n in 1 2; do
    click menu-item ヘルプ
    click menu-item バージョン情報
    closed menu-item バージョン情報
    asks "$version_title" "ﾊﾞｰｼﾞｮﾝ 1.0.5"
done
window_named "$version_title" >/dev/null || fail "the version window is not on the screen"
versions=$(xdotool search --onlyvisible --name "^$version_title\$" | wc -l)
[ "$versions" = 1 ] || fail "the menu, chosen twice, left $versions version windows"
version=$(window_named "$version_title")
timeout 20 xdotool windowfocus --sync "$version" key Escape || fail "the version window did not take Esc"
gone "$version" || fail "the version window did not close on Esc"

# 6. A folder made with 新規作成 in the destination, d:, shows in its folder list.
has_folder() {
    heard_names folder | tr ' ' '\n' | grep -qxF "$1" || echo "the destination's folders do not show $1"
}
click button 新規作成
asks ディレクトリの作成 ディレクトリ名を入力して下さい。
dialog=$(window_named ディレクトリの作成) || fail "the new-directory dialog is not a window"
timeout 20 xdotool windowfocus --sync "$dialog" type Trip || fail "the new-directory dialog did not take the name"
click button 設定
gone "$dialog" || fail "the new-directory dialog did not close on 設定"
await_heard "after 新規作成" has_folder Trip
[ -d "$loose/Trip" ] || fail "no folder Trip was made in d:"
no_error_box "an error message appeared after 新規作成"
stop

# 7. The sample that scripts/run.sh --sample starts on, from its card: no message, the card's movie
#    folders on both sides, and the movies one drive away. The README's pictures are taken here, as
#    its tour goes: two movies copied onto the card (the copy held halfway for its progress window),
#    then the question before a pair of d: is deleted, answered キャンセル.
sample=$work/sample sample_movies="M0001.MAI M0002.MAI M0003.MAI M0004.MAI M0005.MAI M0006.MAI"
sample_drives=$("$make_sample" "$sample") || fail "make_sample did not write the sample"
sample_files=$(find "$sample/computer" -type f -printf '%f\n' | sort | xargs)
rm -f "$release"
start "$sample_drives" "$sample/card" DBUS_SESSION_BUS_ADDRESS="$bus_address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    LD_PRELOAD="$ZELVORN_E2E_HOLD_COPY" ZELVORN_E2E_RELEASE="$release" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
main=$(window_named 'Zelvorn') || fail "the main window did not appear on the sample"
no_error_box "an error message appeared on the sample"
await_heard "on the sample" shows '' 'c: [card]' 'c: [card]' "" ""
choose_drive 転送元 d
await_heard "with the sample's movies as the source" shows '' 'd: [computer]' 'c: [card]' "$sample_movies" ""
select_rows M0001.MAI M0002.MAI
await_heard "with two of the sample's movies selected" selected "$sample/computer" コピー M0001.MAI M0002.MAI
click button コピー
progress=$(window_named ファイルのコピー) || fail "no progress window came up for the sample's held copy"
sample_held() {
    [ "$(heard label ムービー | grep . || true)" = "M0001.MAI ( 1 / 2 )" ] ||
        { echo "the pair is not M0001.MAI ( 1 / 2 )"; return; }
    [ "$(heard label ファイル名 | grep . || true)" = M0001.MQV ] || { echo "the file is not M0001.MQV"; return; }
    [[ $(heard label 転送速度 | grep . || true) =~ ^[0-9][0-9.,]*\ [KMG]B/秒$ ]] ||
        { echo "the rate is not a size a second"; return; }
    [[ $(heard label 残り時間 | grep . || true) =~ ^約\ [0-9]+\ 秒$ ]] ||
        { echo "the time left is not some seconds"; return; }
}
await_heard "while the sample's copy is held" sample_held
picture "$progress" "$out/copying.png"
touch "$release"
await_heard "after the sample's copy" shows 終了しました。 'd: [computer]' 'c: [card]' "$sample_movies" \
    "M0001.MAI M0002.MAI"
for name in M0001 M0002; do
    same "$sample/computer/$name.MAI" "$sample/card/PALM/PROGRAMS/RadavUzavod/100MQV01/$name.MAI"
    same "$sample/computer/$name.MQV" "$sample/card/MQ_ROOT/100MQV01/$name.MQV"
done
picture "$main" "$out/screenshot.png"

select_rows M0003.MAI
await_heard "with one of the sample's movies selected" selected "$sample/computer" 削除 M0003.MAI
timeout 20 xdotool windowfocus --sync "$main" key Delete || fail "the main window did not take the Delete key"
asks 確認 "M0003.MAI & .MQV ファイルを削除しますか？"
question=$(window_named 確認) || fail "the question on the sample is not a window"
picture "$question" "$out/delete-question.png"
click button キャンセル
gone "$question" || fail "the question on the sample did not close on キャンセル"
await_heard "after キャンセル" shows '*' 'd: [computer]' 'c: [card]' "$sample_movies" "M0001.MAI M0002.MAI"
holds "$sample/computer" "$sample_files"
# The window has long been up: with a font for Japanese on the machine, nothing was said about one.
if command -v fc-list >/dev/null && [ -n "$(fc-list :lang=ja family)" ] &&
    grep -q 'covers Japanese' "$out/zelvorn.log"; then
    fail "the program says no font covers Japanese, while $(fc-list :lang=ja family | head -n 1) does"
fi
echo "end-to-end: two messages, then the window; with movies, $first read over AT-SPI; two pairs copied onto" \
    "the card; one pair moved back; two pairs deleted into the trash; the version window once; a folder" \
    "made; on the sample, two movies copied and a delete cancelled, pictured in $out: screenshot.png," \
    "copying.png, delete-question.png"
