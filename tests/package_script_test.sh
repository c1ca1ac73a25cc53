#!/usr/bin/env bash
# scripts/package.sh builds the package and runs no autopkgtest: at its end it says how to run them
# on what it built. It runs here from a copy of the scripts folder whose steps are stand-ins: the
# installing, a build that leaves an empty package, and every way to the autopkgtests, each of
# which notes that it ran.
# Usage: package_script_test.sh PACKAGE_SCRIPT
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/scripts" "$work/bin"
cp "$1" "$tree/scripts/package.sh"

# A stand-in that notes its name and arguments in $RAN.
noting() {
    printf '#!/bin/sh\necho "%s $*" >>"$RAN"\n' "$2" >"$1"
}
for tool in autopkgtest autopkgtest-virt-unshare autopkgtest-virt-null autopkgtest-virt-qemu; do
    noting "$work/bin/$tool" "$tool"
done
noting "$tree/scripts/autopkgtest.sh" scripts/autopkgtest.sh
noting "$tree/scripts/test.sh" scripts/test.sh
printf '#!/bin/sh\necho "Installing nothing"\n' >"$tree/scripts/setup.sh"
# build_package.sh [--log FILE] OUTPUT_FOLDER [OPTION...]: the package, empty, in the output folder.
cat >"$tree/scripts/build_package.sh" <<'EOF_BUILD'
#!/bin/sh
[ "$1" != --log ] || shift 2
mkdir -p "$1"
: >"$1/zelvorn_1.0-1_amd64.deb"
: >"$1/zelvorn_1.0-1_amd64.changes"
EOF_BUILD
printf '#!/bin/sh\necho 1.0-1\n' >"$work/bin/dpkg-parsechangelog"
printf '#!/bin/sh\necho amd64\n' >"$work/bin/dpkg"
chmod 755 "$work/bin/"* "$tree/scripts/"*

problems=()
status=0
said=$(env -u DEB_BUILD_OPTIONS -u ZELVORN_AUTOPKGTEST PATH="$work/bin:$PATH" RAN="$work/ran" \
    bash "$tree/scripts/package.sh" 2>&1) || status=$?
[ "$status" = 0 ] || problems+=("ended with status $status")
[ ! -s "$work/ran" ] || problems+=("ran the autopkgtests: $(cat "$work/ran")")
grep -qF 'scripts/autopkgtest.sh build/package/zelvorn_1.0-1_amd64.deb build/package' <<<"$said" ||
    problems+=("did not say how to run the autopkgtests on the package")
if [ ${#problems[@]} != 0 ]; then
    printf 'package.sh: %s\n' "${problems[@]}" >&2
    printf 'it said:\n%s\n' "$said" >&2
    exit 1
fi
echo "package.sh: built the package, ran no autopkgtest and said how to run them"
