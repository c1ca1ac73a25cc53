# Sourced by the packaging scripts. copy_checkout SOURCE TARGET copies the checkout's files,
# committed or not, into the empty folder TARGET, without what git ignores (the build trees);
# outside a git checkout, everything but build/. checkout_key SOURCE prints a hash of the same
# files' names, modes and contents: it changes with what copy_checkout would copy, never with times.
checkout_files() {
    if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$1" && git ls-files -z --cached --others --exclude-standard | LC_ALL=C sort -z |
            tar --null --files-from=- --ignore-failed-read "${@:2}" -cf - 2>/dev/null)
    else
        tar -C "$1" --exclude=./build --sort=name "${@:2}" -cf - .
    fi
}
copy_checkout() {
    checkout_files "$1" | tar -xf - -C "$2"
}
checkout_key() {
    checkout_files "$1" --mtime=@0 --owner=0 --group=0 --numeric-owner --format=gnu | sha256sum | cut -d' ' -f1
}
