#!/usr/bin/env bash
# The command line: --version and --help answer on a console without any display; an argument the
# program does not know is refused, after Qt has taken its own options.
# Usage: command_line_test.sh ZELVORN VERSION
set -euo pipefail
zelvorn=$1 version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# Runs the program with the given environment changes (before --) and arguments.
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" "$zelvorn" "$@" \
        >"$out/stdout" 2>"$out/stderr" || status=$?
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
    for said in 'Usage: ' '.MAI' '.MQV' '--version' 'ZELVORN_DRIVES' 'letter=folder'; do
        grep -qF -- "$said" "$out/stdout" || problem "$args" "the help does not say $said"
    done
done

# Refused once Qt has started (offscreen): the options Qt takes for itself, such as -reverse, are
# not read as bundles of short options (-r -e -v ...), and do not count as unknown.
while IFS='|' read -r args said; do
    # shellcheck disable=SC2086
    run QT_QPA_PLATFORM=offscreen -- $args
    [ "$status" = 2 ] && [ ! -s "$out/stdout" ] && grep -qF -- "$said" "$out/stderr" ||
        problem "$args" "status $status, not refused with \"$said\""
done <<'EOF_CASES'
--bogus|'bogus'
--help-all|'help-all'
-reverse --bogus|'bogus'
movies|'movies'
EOF_CASES

[ "$failures" = 0 ] || exit 1
echo "command line: --version, -v, --help and -h answered without a display; unknown arguments refused"
