#!/usr/bin/env bash
# The sample's launcher (scripts/sample.sh, behind scripts/run.sh --sample) starts the program with
# a home and a trash inside the sample's own folder, and that folder is gone afterwards with all
# that was trashed into it; the user's home, trash included, stays as it was. The program is a
# stand-in that says where it ran and trashes a movie file as Qt does: into $XDG_DATA_HOME/Trash,
# or $HOME/.local/share/Trash where that is unset.
# Usage: sample_launcher_test.sh SAMPLE_SCRIPT MAKE_SAMPLE
set -euo pipefail
launcher=$(realpath "$1") make_sample=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
user=$work/user
mkdir -p "$work/tmp" "$user/.local/share/Trash/files" "$user/.local/share/Trash/info"
echo earlier >"$user/.local/share/Trash/files/earlier.txt"
home_as_it_is() { (cd "$user" && find . -printf '%p %s %M\n' | LC_ALL=C sort); }
before=$(home_as_it_is)

cat >"$work/zelvorn" <<'EOF_PROGRAM'
#!/bin/sh
set -eu
computer=$(printf '%s\n' "$ZELVORN_DRIVES" | tr ';' '\n' | sed -n 's/^d=//p')
trash=${XDG_DATA_HOME:-$HOME/.local/share}/Trash
mkdir -p "$trash/files" "$trash/info"
mv "$computer/M0001.MQV" "$trash/files/"
printf '[Trash Info]\nPath=%s/M0001.MQV\n' "$computer" >"$trash/info/M0001.MQV.trashinfo"
{
    echo "home=$HOME"
    echo "trash=$trash"
    echo "trashed=$(ls "$trash/files")"
    echo "here=$PWD"
    echo "xauthority=${XAUTHORITY:-}"
    echo "arguments=$*"
} >"$REPORT"
EOF_PROGRAM
chmod 755 "$work/zelvorn"

status=0
(cd "$work" && env -u XAUTHORITY HOME="$user" XDG_DATA_HOME="$user/.local/share" TMPDIR="$work/tmp" \
    REPORT="$work/report" bash "$launcher" "$work/zelvorn" "$make_sample" --no-read-back) >"$work/said" 2>&1 ||
    status=$?
failures=0
problem() { echo "the sample's launcher: $*" >&2; failures=$((failures + 1)); }
[ "$status" = 0 ] || problem "ended with status $status: $(cat "$work/said")"
[ -f "$work/report" ] || { problem "did not start the program: $(cat "$work/said")"; exit 1; }
said() { sed -n "s/^$1=//p" "$work/report"; }
sample=$(sed -n 's/.*(\(.*\)\/card).*/\1/p' "$work/said")
case $sample in
    "$work/tmp/"?*) ;;
    *) problem "names no sample folder in TMPDIR: $(cat "$work/said")" ;;
esac
for key in home trash; do
    case $(said "$key") in
        "$sample"/*) ;;
        *) problem "the program's $key is $(said "$key"), not inside the sample $sample" ;;
    esac
done
[ "$(said trashed)" = M0001.MQV ] || problem "the sample's trash held \"$(said trashed)\", not the trashed M0001.MQV"
[ "$(said here)" = "$sample/card" ] || problem "the program started in $(said here), not on the card $sample/card"
[ "$(said xauthority)" = "$user/.Xauthority" ] ||
    problem "XAUTHORITY was $(said xauthority), not the user's cookie $user/.Xauthority"
[ "$(said arguments)" = --no-read-back ] || problem "the program's arguments were \"$(said arguments)\""
left=$(ls -A "$work/tmp")
[ -z "$left" ] || problem "left in TMPDIR: $left"
after=$(home_as_it_is)
[ "$after" = "$before" ] || problem "the user's home changed:"$'\n'"$(diff <(echo "$before") <(echo "$after") || true)"
[ "$failures" = 0 ] || exit 1
echo "the sample's launcher: home and trash inside the sample, gone afterwards; the user's trash as it was"
