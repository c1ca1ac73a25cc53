#!/usr/bin/env bash
# The command line: --version and --help answer on a console without any display; an argument that
# neither the program nor Qt knows is refused as a usage error, with a display or without one.
# Usage: command_line_test.sh ZELVORN VERSION
set -euo pipefail
zelvorn=$1 version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

mkdir -m 700 "$out/runtime"

# Runs the program with the given environment changes (before --) and arguments, for at most the
# given seconds (limit, 60 when unset).
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    timeout "${limit:-60}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$out/runtime" \
        DBUS_SESSION_BUS_ADDRESS=disabled: "${settings[@]}" "$zelvorn" "$@" >"$out/stdout" 2>"$out/stderr" ||
        status=$?
}
problem() {
    echo "zelvorn $1: $2"$'\n'"stdout: $(cat "$out/stdout")"$'\n'"stderr: $(cat "$out/stderr")" >&2
    failures=$((failures + 1))
}

for args in --version -v; do
    run -- "$args"
    [ "$status" = 0 ] && [ "$(cat "$out/stdout")" = "Zelvorn $version" ] && [ ! -s "$out/stderr" ] ||
        problem "$args" "status $status, not the version alone"
done

for args in --help -h; do
    run -- "$args"
    [ "$status" = 0 ] && [ ! -s "$out/stderr" ] || problem "$args" "status $status"
    for said in 'Usage: ' '.MAI' '.MQV' '--version' '--no-read-back' 'ZELVORN_DRIVES' 'letter=folder'; do
        grep -qF -- "$said" "$out/stdout" || problem "$args" "the help does not say $said"
    done
    # Each paragraph wrapped within 80 columns, none broken early: no line is longer than 79
    # characters, and no indented line's first word would have fitted at the end of the line before.
    # The usage line names the program by the path it was called with, however long.
    long=$(awk '!/^Usage: / && length > 79' "$out/stdout")
    [ -z "$long" ] || problem "$args" "lines wider than 80 columns:"$'\n'"$long"
    early=$(awk 'previous != "" && /^   / && $1 !~ /^-/ && length(previous) + 1 + length($1) <= 79 { print previous }
                 { previous = $0 }' "$out/stdout")
    [ -z "$early" ] || problem "$args" "lines broken before the paragraph's end:"$'\n'"$early"
done

# Refused as a usage error, with a display (Qt offscreen) and without one, where Qt would end the
# program for want of a display: the options Qt takes for itself, such as -reverse, are not read as
# bundles of short options (-r -e -v ...), and neither they nor their values count as unknown.
while IFS='|' read -r args said; do
    for platform in offscreen none; do
        settings=()
        [ "$platform" = none ] || settings=(QT_QPA_PLATFORM="$platform")
        # shellcheck disable=SC2086
        run "${settings[@]}" -- $args
        [ "$status" = 2 ] && [ ! -s "$out/stdout" ] && grep -qF -- "$said" "$out/stderr" ||
            problem "$args" "on $platform: status $status, not refused with \"$said\""
    done
done <<'EOF_CASES'
--bogus|zelvorn: unknown option 'bogus'
-bogus|zelvorn: unknown option 'bogus'
--help-all|zelvorn: unknown option 'help-all'
-reverse --bogus|zelvorn: unknown option 'bogus'
movies|zelvorn: unknown argument 'movies'
-- --version|zelvorn: unknown argument '--version'
-style fusion -qwindowtitle movies --bogus|zelvorn: unknown option 'bogus'
-platformtheme none -qwindowgeometry 640x480 -session s --bogus|zelvorn: unknown option 'bogus'
--style=fusion -stylesheet=x.qss -widgetcount movies|zelvorn: unknown argument 'movies'
-platform=offscreen|zelvorn: unknown option 'platform'
-style|zelvorn: unknown option 'style'
EOF_CASES

# Options of X11's alone are refused where Qt does not take them, once Qt has started.
run QT_QPA_PLATFORM=offscreen -- -display :0 -geometry 640x480
[ "$status" = 2 ] && grep -qF "zelvorn: unknown option 'display'" "$out/stderr" || problem "-display offscreen" "status $status, not refused"

# Qt's own options start the program without a display, offscreen: it is still running when stopped.
qt_options=(-platform offscreen -style fusion -style=fusion -reverse -qwindowtitle 'Zelvorn test'
    -qwindowgeometry 640x480+0+0 -platformtheme none -session s -widgetcount)
mkdir -p "$out/c/PALM/PROGRAMS/RadavUzavod/100MQV01" "$out/c/MQ_ROOT/100MQV01"
limit=5 run ZELVORN_DRIVES="c=$out/c" -- "${qt_options[@]}"
[ "$status" = 124 ] || problem "${qt_options[*]}" "status $status, not started"
# So does the program's own option for a start without reading copies back.
limit=5 run ZELVORN_DRIVES="c=$out/c" -- -platform offscreen --no-read-back
[ "$status" = 124 ] || problem "--no-read-back" "status $status, not started"

[ "$failures" = 0 ] || exit 1
echo "command line: --version, -v, --help and -h answered without a display; unknown arguments refused" \
    "with a display and without; Qt's own options taken"
