# Sourced by the packaging scripts. copy_checkout SOURCE TARGET copies the checkout's files,
# committed or not, into the empty folder TARGET, without what git ignores (the build trees);
# outside a git checkout, everything but build/.
copy_checkout() {
    if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$1" && git ls-files -z --cached --others --exclude-standard |
            tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$2"
    else
        tar -C "$1" --exclude=./build -cf - . | tar -xf - -C "$2"
    fi
}
