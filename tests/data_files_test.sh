#!/usr/bin/env bash
# The installed desktop entry, AppStream metadata and manual page, each checked by the tool that
# reads its format.
# Usage: data_files_test.sh DESKTOP_ENTRY METAINFO MANUAL_PAGE
set -euo pipefail
desktop=$1 metainfo=$2 manual=$3
failures=0
for tool in desktop-file-validate appstreamcli man lexgrog; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (desktop-file-utils, appstream, man-db)"; exit 77; }
done

said=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$said" ] ||
    { echo "$desktop: $said" >&2; failures=$((failures + 1)); }
appstreamcli validate --no-net "$metainfo" >&2 || { echo "$metainfo is not valid" >&2; failures=$((failures + 1)); }
said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) && [ -z "$said" ] ||
    { echo "$manual: $said" >&2; failures=$((failures + 1)); }
lexgrog "$manual" >/dev/null || { echo "$manual: no NAME line for whatis" >&2; failures=$((failures + 1)); }

[ "$failures" = 0 ]
