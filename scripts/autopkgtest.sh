#!/usr/bin/env bash
# Runs the package's autopkgtests (debian/tests/control) on a built package, as a distribution's CI
# runs them: the tests use the installed program, never a build tree. Where, ZELVORN_AUTOPKGTEST
# says:
#   root (the default)  in a throw-away Debian root: a minimal one written once by mmdebstrap into
#                       OUTPUT_FOLDER/testbed/, unpacked afresh for each run by
#                       autopkgtest-virt-unshare, which installs the package and what the tests
#                       need there; the machine itself is left as it was
#   host                on this machine (autopkgtest's null testbed): the package and what the tests
#                       need are installed here, and stay
#   no                  not at all
# Installs nothing on this machine except in host mode (scripts/setup.sh check installs the
# tools). Names each test as it starts, prints one line a test at the end, then PASSED, FAILED or
# SKIPPED with the reason; what autopkgtest prints goes to OUTPUT_FOLDER/autopkgtest.log. Exits 0
# when the tests passed, 1 when they failed, 77 when they could not run.
# Usage: scripts/autopkgtest.sh DEB OUTPUT_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=copy_checkout.sh
. "$source_dir/scripts/copy_checkout.sh"
[ $# = 2 ] || { echo "usage: scripts/autopkgtest.sh DEB OUTPUT_FOLDER" >&2; exit 2; }
mode=${ZELVORN_AUTOPKGTEST:-root}
skipped() {
    echo "autopkgtest: SKIPPED, $*"
    exit 77
}
case $mode in
    root) where="in a throw-away root" ;;
    host) where="on this machine" ;;
    no) skipped "as ZELVORN_AUTOPKGTEST=no asks" ;;
    *) echo "autopkgtest: ZELVORN_AUTOPKGTEST is root, host or no, not \"$mode\"" >&2; exit 2 ;;
esac
[ -f "$1" ] || { echo "autopkgtest: no package $1" >&2; exit 2; }
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
log=$out/autopkgtest.log
: >"$log"
for tool in autopkgtest dpkg-deb; do
    command -v "$tool" >/dev/null || skipped "no $tool (scripts/setup.sh check installs it)"
done
[ "$(id -u)" = 0 ] || [ "$mode" = root ] || skipped "the null testbed installs packages here, which needs root"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-autopkgtest.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The tests come from the checkout's files, committed or not, as the package's build takes them;
# the build trees stay out.
tree=$scratch/zelvorn
mkdir "$tree"
copy_checkout "$source_dir" "$tree"
[ -f "$tree/debian/tests/control" ] || { echo "autopkgtest: no debian/tests/control in $source_dir" >&2; exit 1; }

testbed=() options=() path=$PATH
if [ "$mode" = host ]; then
    testbed=(null)
else
    for tool in mmdebstrap autopkgtest-virt-unshare unshare; do
        command -v "$tool" >/dev/null || skipped "no $tool (scripts/setup.sh check installs it)"
    done
    # As a user, the root is unpacked in a user namespace of the user's subordinate ids. Root has
    # none on Debian and needs none to make a root of its own: the virtualisation server's calls
    # of unshare go without the user namespace (mount and process namespaces of their own stay).
    if ! unshare --map-auto --map-root-user --user true >>"$log" 2>&1; then
        [ "$(id -u)" = 0 ] ||
            skipped "no user namespace with subordinate ids can be made here (/etc/subuid, uidmap)"
        mkdir "$scratch/bin"
        cat >"$scratch/bin/unshare" <<'EOF_UNSHARE'
#!/bin/bash
options=()
while [ $# -gt 0 ]; do
    case $1 in
        --map-auto | --map-root-user | --user) shift ;;
        --) options+=("$1"); shift; break ;;
        -*) options+=("$1"); shift ;;
        *) break ;;
    esac
done
exec /usr/bin/unshare "${options[@]}" "$@"
EOF_UNSHARE
        chmod 755 "$scratch/bin/unshare"
        path=$scratch/bin:$PATH
    fi
    PATH=$path unshare --mount --pid --fork --mount-proc true >>"$log" 2>&1 ||
        skipped "no mount and process namespaces can be made here: $(tail -n 1 "$log")"
    # Debian's release of this machine, from the apt sources that this machine uses.
    release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release 2>/dev/null | tr -d '"' || true)
    [ -n "$release" ] || skipped "this machine does not say which Debian release it runs"
    sources=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ ! -s "$f" ] || sources+=("$f")
    done
    [ ${#sources[@]} -gt 0 ] || skipped "this machine has no apt sources to write a root from"
    tarball=$out/testbed/$release-$(dpkg --print-architecture).tar
    if [ ! -s "$tarball" ]; then
        echo "autopkgtest: writing a minimal $release root once, into $tarball"
        mkdir -p "$out/testbed"
        mmdebstrap --variant=apt --format=tar "$release" "$tarball.part" "${sources[@]}" >>"$log" 2>&1 ||
            { rm -f "$tarball.part"; skipped "mmdebstrap could not write a $release root: $(tail -n 1 "$log")"; }
        mv "$tarball.part" "$tarball"
    fi
    # The packages that the tests install are kept between runs, so that a second run downloads
    # little; the root itself is brought up to date first.
    mkdir -p "$out/testbed/archives/partial"
    testbed=(unshare --tarball "$tarball" --bind "$out/testbed/archives" /var/cache/apt/archives)
    options=(--apt-upgrade)
fi

echo "autopkgtest: running the tests of debian/tests/control $where; the whole log is $log"
started=$SECONDS
rm -rf "$out/autopkgtest"
seen=$(wc -l <"$log")
PATH=$path autopkgtest --output-dir "$out/autopkgtest" "${options[@]}" "$deb" "$tree/" -- "${testbed[@]}" >>"$log" 2>&1 &
runner=$!
trap 'kill "$runner" 2>/dev/null; wait "$runner" 2>/dev/null; rm -rf "$scratch"' EXIT
# Minutes go by: each test is named as it starts, and so is the set-up of the testbed and of each
# test; a line every 30 s says what goes on when nothing else was said.
say() { echo "autopkgtest: $((SECONDS - started)) s: $*"; toldAt=$SECONDS; }
phase="starting" toldAt=$SECONDS
while kill -0 "$runner" 2>/dev/null; do
    sleep 1
    lines=$(wc -l <"$log")
    while IFS= read -r line; do
        if [[ $line =~ :\ test\ ([^:]+):\ preparing\ testbed$ ]]; then
            phase="preparing ${BASH_REMATCH[1]}: installing what it needs"
        elif [[ $line =~ :\ test\ ([^:]+):\ \[-+$ ]]; then
            phase="${BASH_REMATCH[1]} started"
        elif [[ $line =~ @@@@\ test\ bed\ setup$ ]]; then
            phase="setting up the testbed"
        else
            continue
        fi
        say "$phase"
    done < <(sed -n "$((seen + 1)),${lines}p" "$log")
    seen=$lines
    [ $((SECONDS - toldAt)) -lt 30 ] || say "still $phase"
done
status=0
wait "$runner" || status=$?
trap 'rm -rf "$scratch"' EXIT
summary=$out/autopkgtest/summary
[ ! -s "$summary" ] || sed 's/^/autopkgtest:   /' "$summary"
# autopkgtest's own statuses: 0 all passed, 2 some skipped and none failed, 8 none ran, 16 the
# testbed failed (apt in it, say); 4, 6, 12 (the package would not install) and 20 are failures.
case $status in
    0) echo "autopkgtest: PASSED $where in $((SECONDS - started)) s" ;;
    2 | 8) skipped "autopkgtest ran no test or skipped some (status $status); see $log" ;;
    16) skipped "the testbed failed (status 16): $(tail -n 3 "$log")" ;;
    *)
        echo "autopkgtest: FAILED $where (status $status); the tests' output is in $out/autopkgtest"
        exit 1
        ;;
esac
