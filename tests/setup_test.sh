#!/usr/bin/env bash
# scripts/setup.sh says what apt will change before it changes anything: the packages asked for,
# what they need, what the build dependencies pull in, and the upgrades among them. apt-get, sudo
# and dpkg's queries are stand-ins here that play a machine with some packages missing, so
# nothing is installed.
# Usage: setup_test.sh SETUP_SCRIPT
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'EOF_QUERY'
#!/bin/sh
# dpkg-query -W -f=... NAME: installed unless listed in $FAKE_MISSING.
for name; do :; done
case " $FAKE_MISSING " in *" $name "*) exit 1 ;; esac
printf 'install ok installed'
EOF_QUERY
cat >"$work/bin/dpkg-checkbuilddeps" <<'EOF_CHECK'
#!/bin/sh
# Unmet until the build dependencies were installed.
[ ! -e "$FAKE_STATE/build-deps-missing" ]
EOF_CHECK
cat >"$work/bin/apt-get" <<'EOF_APT'
#!/bin/sh
# A dry run answers as apt does; anything else is told, and build-dep meets the build dependencies.
case "$1 $2" in
    "-s install")
        echo "NOTE: This is only a simulation!"
        echo "Inst libxfont2 (1:2.0.6-1 Debian:12/stable [amd64])"
        shift 2
        for name; do
            case $name in -*) ;; *) echo "Inst $name (1.0-1 Debian:12/stable [amd64])" ;; esac
        done
        echo "Inst apt [2.6.1] (2.6.1+deb12u1 Debian:12/stable [amd64])"
        echo "Conf libxfont2 (1:2.0.6-1 Debian:12/stable [amd64])"
        ;;
    "-s build-dep")
        echo "Inst libxfont2 (1:2.0.6-1 Debian:12/stable [amd64])"
        echo "Inst qt6-svg-dev (6.4.2-1 Debian:12/stable [amd64])"
        echo "Inst perl [5.36.0-7] (5.36.0-7+deb12u1 Debian:12/stable [amd64]) []"
        ;;
    -s*) echo "apt-get: unexpected dry run: $*" >&2; exit 100 ;;
    *)
        echo "(apt-get $*)"
        [ "$1" != build-dep ] || rm -f "$FAKE_STATE/build-deps-missing"
        ;;
esac
EOF_APT
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod 755 "$work/bin/"*

failures=0
# Each case: purpose, the missing packages, whether the build dependencies are unmet, and all that
# setup.sh should print, apt-get's changes in brackets.
check() {
    local purpose=$1 missing=$2 build_deps=$3 expected=$4 said status=0
    rm -f "$work/build-deps-missing"
    [ "$build_deps" = unmet ] && : >"$work/build-deps-missing"
    said=$(PATH="$work/bin:$PATH" FAKE_MISSING="$missing" FAKE_STATE="$work" bash "$setup" $purpose 2>&1) || status=$?
    if [ "$status" != 0 ] || [ "$said" != "$expected" ]; then
        echo "setup.sh $purpose with \"$missing\" missing, build dependencies $build_deps: status $status; it said" >&2
        echo "$said" >&2
        echo "--- instead of" >&2
        echo "$expected" >&2
        failures=$((failures + 1))
    fi
}

check start "" met ""
check package "" met ""
check start "libqt6svg6" unmet "(apt-get update -qq)
apt-get will install: libqt6svg6
apt-get will install, as they need them: libxfont2
apt-get will upgrade: apt (2.6.1 to 2.6.1+deb12u1)
Installing: libqt6svg6
(apt-get install -y -qq --no-install-recommends libqt6svg6)"
check package "" unmet "(apt-get update -qq)
apt-get will install, as they need them: libxfont2, qt6-svg-dev
apt-get will upgrade: perl (5.36.0-7 to 5.36.0-7+deb12u1)
Installing the build dependencies of debian/control
(apt-get build-dep -y -qq --no-install-recommends ./)"
check test "xvfb lintian" unmet "(apt-get update -qq)
apt-get will install: lintian, xvfb
apt-get will install, as they need them: libxfont2, qt6-svg-dev
apt-get will upgrade: apt (2.6.1 to 2.6.1+deb12u1), perl (5.36.0-7 to 5.36.0-7+deb12u1)
Installing: lintian xvfb
(apt-get install -y -qq --no-install-recommends lintian xvfb)
Installing the build dependencies of debian/control
(apt-get build-dep -y -qq --no-install-recommends ./)"
[ "$failures" = 0 ] || exit 1
echo "setup.sh: says what apt will install and upgrade before it does"
