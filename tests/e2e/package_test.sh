#!/usr/bin/env bash
# The Debian package as users get it: built by dpkg-buildpackage from a copy of the tree (its own
# display-free tests included), its control data read, checked by lintian where lintian is
# installed, and unpacked into a scratch root (never installed) whose program is started in a
# private X server with a drive table of one temporary folder, until its main window shows with its
# icon. Installs nothing: it skips (77) when the packaging tools, the build dependencies or the X
# server are missing; scripts/test.sh installs them first.
# Usage: package_test.sh SOURCE_DIR VERSION OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$1 version=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
log=$out/xvfb.log
run_name=package
# shellcheck source=private_x.sh
. "$here/private_x.sh"
pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; pid=; }
trap 'stop; stop_xvfb; rm -rf "$work"' EXIT
fail() {
    echo "package: $*" >&2
    [ ! -s "$out/zelvorn.log" ] || cat "$out/zelvorn.log" >&2
    exit 1
}
trap 'echo "package: stopped at line $LINENO" >&2' ERR
skip() {
    echo "package: skipped, $* (scripts/setup.sh test installs what it needs)"
    exit 77
}

missing=
for tool in dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb dh Xvfb xdpyinfo xdotool xprop git; do
    command -v "$tool" >/dev/null || missing+=" $tool"
done
[ -z "$missing" ] || skip "missing:$missing"
dpkg-checkbuilddeps "$source_dir/debian/control" >"$work/build-deps" 2>&1 || skip "$(cat "$work/build-deps")"

# Minutes on two cores: the steps are told as they come.
rm -rf "$out/deb"
: >"$out/build.log"
bash "$source_dir/scripts/build_package.sh" --log "$out/build.log" "$out/deb" || fail "dpkg-buildpackage failed"
deb=$out/deb/zelvorn_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

# The control data: what the package is and what the program needs at run time. Each dependency is
# met on this machine by one of its alternatives, so none is misspelt.
dpkg-deb -I "$deb" >"$out/control.txt" || fail "dpkg-deb -I cannot read $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelvorn ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), not $version"
for name in Maintainer Section Description Homepage; do
    [ -n "$(field "$name")" ] || fail "the package has no $name"
done
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    grep -qE "(^|[,|] *)$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed: $depends"
done
grep -qE '(^|, *)fonts-ipafont-gothic \|' <<<"$depends" ||
    fail "Depends has no Japanese font with alternatives: $depends"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
while read -r group; do
    met=
    for alternative in $(sed -e 's/([^)]*)//g' -e 's/|/ /g' <<<"$group"); do
        ! installed "${alternative%%:*}" || met=1
    done
    [ -n "$met" ] || fail "the package needs $group, and this Debian has none of it installed"
done < <(tr ',' '\n' <<<"$depends")
echo "package: Depends: $depends"

# Lintian, where it is installed: no error, no warning, and the hardening all there.
if command -v lintian >/dev/null; then
    changes=("$out"/deb/*.changes)
    # As root it warns that it should not be; what it says of the package goes to standard output.
    # It leaves files of its own among the temporary files: in the scratch folder, they go with it.
    mkdir "$work/lintian"
    TMPDIR=$work/lintian lintian --fail-on error,warning --display-info "${changes[@]}" >"$out/lintian.txt" 2>"$out/lintian.err" ||
        fail "lintian:"$'\n'"$(cat "$out/lintian.txt" "$out/lintian.err")"
    ! grep -E '^I: [^ ]+: hardening-' "$out/lintian.txt" || fail "lintian finds hardening missing"
    echo "package: lintian: no error, no warning$([ ! -s "$out/lintian.txt" ] || echo "; it says:"$'\n'"$(cat "$out/lintian.txt")")"
else
    echo "package: lintian is not installed; the package was not checked by it"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/zelvorn
[ -x "$program" ] || fail "no usr/bin/zelvorn in the package"
# A release build: no sanitizer, and nothing looked up in the build tree.
! ldd "$program" | grep -E 'not found|libasan|libubsan' || fail "the program's libraries: $(ldd "$program")"
! readelf -d "$program" | grep -qE 'RPATH|RUNPATH' || fail "the program has a library path of its own"

# The installed files name each other: the metadata its desktop entry, the entry the program and
# its icon.
shopt -s nullglob
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} = 1 ] || fail "not one metainfo file: ${metainfo[*]}"
entry=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
desktop=$root/usr/share/applications/$entry
[ -f "$desktop" ] || fail "the metadata's desktop entry $entry is not in the package"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = zelvorn ] || fail "the desktop entry does not run zelvorn"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg in the package"
for f in usr/share/man/man1/zelvorn.1.gz usr/share/doc/zelvorn/copyright usr/share/doc/zelvorn/changelog.gz; do
    [ -f "$root/$f" ] || fail "no $f in the package"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/zelvorn/copyright" || fail "the copyright file is not in the machine-readable format"

# The unpacked program answers on a console.
answer=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version failed"
[ "$answer" = "Zelvorn $version" ] || fail "--version says \"$answer\""

# Its main window, with a drive table of one folder that has the card's folders.
private_session
start_private_display
drive=$work/c
mkdir -p "$drive/PALM/PROGRAMS/RadavUzavod/100MQV01" "$drive/MQ_ROOT/100MQV01"
(cd "$drive" && exec env ZELVORN_DRIVES="c=$drive" "$program") >"$out/zelvorn.log" 2>&1 &
pid=$!
main=$(window_named Zelvorn) || fail "the main window did not appear"
# The window manager's icon: Qt sets it from the window icon, so it is there only if the SVG drew.
xprop -id "$main" _NET_WM_ICON >"$out/icon.txt" 2>&1 || fail "xprop failed: $(cat "$out/icon.txt")"
grep -q 'Icon (' "$out/icon.txt" || fail "the main window has no icon: $(head -c 200 "$out/icon.txt")"
# Desktops on X11 match the window to its desktop entry, and so to the entry's icon, by its class.
class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$class" = "$wm_class" ] || fail "the window's class is \"$class\", the desktop entry's \"$wm_class\""
kill -0 "$pid" 2>/dev/null || fail "the program ended"
stop
echo "package: $(basename "$deb") built and unpacked; Zelvorn $version started from it and showed its window with its icon"
