#!/usr/bin/env bash
# Takes the README's pictures afresh: runs the end-to-end test, whose last part shows the window on
# the sample of scripts/run.sh --sample (two movies copied onto its card, a delete asked about), and
# copies the pictures it took into docs/. Installs what testing needs first, as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
runtime=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-runtime.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
cmake --preset asan >/dev/null
cmake --build --preset asan --target zelvorn grab_window make_card make_sample hold_copy
pictures=(screenshot.png copying.png delete-question.png)
# A skipped run would leave the last run's pictures behind.
for p in "${pictures[@]}"; do rm -f "build/asan/e2e/$p"; done
ctest --preset asan -R '^end_to_end_xvfb$'
for p in "${pictures[@]}"; do
    [ -f "build/asan/e2e/$p" ] || { echo "pictures: the end-to-end run took no $p" >&2; exit 1; }
    cp "build/asan/e2e/$p" "docs/$p"
done
echo "pictures: ${pictures[*]} taken afresh from the sample into docs/; git diff --stat docs/ shows which changed"
