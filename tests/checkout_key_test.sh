#!/usr/bin/env bash
# The key under which scripts/test.sh reuses the package test's result changes with what the
# package is built from, the checkout's files, committed or not, and with nothing else: not with
# times, nor with what git ignores. A key that missed a change would pass a package unbuilt.
# Usage: checkout_key_test.sh COPY_CHECKOUT_SCRIPT
set -euo pipefail
. "$1"
command -v git >/dev/null || { echo "skipped: no git"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work GIT_CONFIG_NOSYSTEM=1
tree=$work/tree
mkdir -p "$tree/debian" "$tree/scripts"
cd "$tree"
git init -q
printf 'build/\n' >.gitignore
echo 'Source: zelvorn' >debian/control
printf '#!/bin/sh\necho build\n' >scripts/build.sh
chmod 755 scripts/build.sh
git add -A
git -c user.name=Test -c user.email=test@example.org commit -qm first
first=$(checkout_key "$tree")
failures=0

# Each case: a change, how to undo it, and whether the key must follow it.
check() {
    local what=$1 change=$2 undo=$3 follows=$4 key
    eval "$change"
    key=$(checkout_key "$tree")
    if [ "$follows" = yes ] && [ "$key" = "$first" ]; then
        echo "the key stays the same when $what" >&2
        failures=$((failures + 1))
    elif [ "$follows" = no ] && [ "$key" != "$first" ]; then
        echo "the key changes when $what" >&2
        failures=$((failures + 1))
    fi
    eval "$undo"
    [ "$(checkout_key "$tree")" = "$first" ] || { echo "the key does not come back once this is undone: $what" >&2; failures=$((failures + 1)); }
}
check "a file is edited, uncommitted" "echo 'Build-Depends: cmake' >>debian/control" "git checkout -q debian/control" yes
check "a file is edited and committed" "echo 'Build-Depends: cmake' >>debian/control; git -c user.name=Test -c user.email=test@example.org commit -qam second" \
    "git reset -q --hard HEAD~1" yes
check "a file is new, untracked" "echo x >debian/rules" "rm debian/rules" yes
check "a tracked file is deleted" "rm scripts/build.sh" "git checkout -q scripts/build.sh" yes
check "a file loses its executable bit" "chmod 644 scripts/build.sh" "chmod 755 scripts/build.sh" yes
check "a file is renamed" "git mv -f debian/control debian/control.in" "git mv -f debian/control.in debian/control" yes
check "only the files' times change" "touch -d '2001-01-01' debian/control scripts/build.sh" ":" no
check "an ignored file is written" "mkdir -p build && echo x >build/log" "rm -r build" no
check "the same content is committed again" "git -c user.name=Test -c user.email=test@example.org commit -q --allow-empty -m empty" \
    "git reset -q --soft HEAD~1" no

# The key is of what copy_checkout copies: untracked files, without the ignored ones.
echo x >debian/rules
mkdir build && echo x >build/log
mkdir "$work/copy"
copy_checkout "$tree" "$work/copy"
copied=$(cd "$work/copy" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[ "$copied" = "./.gitignore ./debian/control ./debian/rules ./scripts/build.sh " ] ||
    { echo "copy_checkout copied: $copied" >&2; failures=$((failures + 1)); }
[ "$failures" = 0 ] || exit 1
echo "checkout key: follows every change of the files copied, never their times"
