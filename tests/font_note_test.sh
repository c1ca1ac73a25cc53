#!/usr/bin/env bash
# The real program, offscreen, where no installed font covers Japanese: once its window is up,
# standard error says so, once, and names a package to install. Fontconfig is told to refuse
# every font that covers Japanese, so the machine's own fonts stay as they are.
# Usage: font_note_test.sh ZELVORN
set -euo pipefail
zelvorn=$1
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

cat >"$work/fonts.conf" <<'EOF_CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>ja</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
EOF_CONF
# A drive c: with the card's movie folders: start-up shows no message box that would wait.
mkdir -p "$work/c/PALM/PROGRAMS/RadavUzavod/100MQV01" "$work/c/MQ_ROOT/100MQV01" "$work/xdg"
chmod 700 "$work/xdg"
(cd "$work/c" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$work/fonts.conf" \
    DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/xdg" ZELVORN_DRIVES="c=$work/c" "$zelvorn") \
    >"$work/stdout" 2>"$work/stderr" &
pid=$!

# The note's last line names the package: once that is there, the whole note is.
for _ in $(seq 1 600); do
    grep -q 'fonts-ipafont-gothic' "$work/stderr" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { echo "zelvorn ended early:"; cat "$work/stderr"; exit 1; } >&2
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
said=$(grep -c 'no installed font covers Japanese' "$work/stderr" || true)
if [ "$said" != 1 ] || ! grep -q 'fonts-ipafont-gothic' "$work/stderr"; then
    echo "standard error did not say once that a Japanese font is missing, naming a package:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "font note: told once, naming fonts-ipafont-gothic"
