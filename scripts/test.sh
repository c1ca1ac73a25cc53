#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer (a
# compiler warning fails the build), and runs every test: logic, widgets offscreen, the real
# program under Xvfb, the Debian package built, checked by lintian and started, and its
# autopkgtests run on it in a throw-away root. The package's test and its autopkgtests take minutes:
# once they have passed, a later run reuses their result for as long as the checkout's files
# (committed or not) stay as they were; build/asan/package-test holds what they passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=copy_checkout.sh
. scripts/copy_checkout.sh
scripts/setup.sh test
# The layout follows .clang-format; a file that strays fails the run before the long build.
find app bench fuzz movies platform sample tests transfer ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
# Qt wants a runtime folder, and a console outside a desktop session (root's, say) has none: the
# run gets one of its own (ctest hands the tests one in the build tree in turn). All that the run
# writes to temporary files goes to a folder of its own as well, gone when it ends (ctest's tests
# have theirs in the build tree).
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-test.XXXXXX")
trap 'rm -rf --one-file-system "$scratch"; bash tests/sweep_tmp.sh build/asan/tests/tmp' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/tmp"
export XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
cmake --preset asan -DZELVORN_PACKAGE_TEST=ON >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --preset asan --parallel "$(nproc)" "$@" 2>&1 | tee "$scratch/ctest.log" || status=$?
# A test that hung was stopped at its timeout: say which, apart from the other failures.
timedOut=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Timeout)$/\1/p' "$scratch/ctest.log")
[ -z "$timedOut" ] || printf 'Timed out (stopped at their timeout, as if hung):\n%s\n' "$timedOut"

# What the package is built from: the checkout's files, as the package's build copies them.
key=$(checkout_key .)
results=build/asan/package-test
deb=$results/deb/zelvorn_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
# The package's build takes minutes: on its own, its progress shown as it goes, without the lines
# where ctest says which configuration it read. Its result: passed (now or before, on these files),
# failed, or none (left out by the arguments, or skipped for want of tools).
package=none
if [ "$(cat "$results/passed" 2>/dev/null)" = "$key" ] && [ -f "$deb" ]; then
    echo "package: PASSED before on these very files, so not built again (rm $results/passed builds it)"
    package=passed
else
    touch "$scratch/package-started"
    packaged=0
    ctest --preset package "$@" 2>&1 | sed -u '/^UpdateCTestConfiguration/d' || packaged=$?
    [ "$packaged" = 0 ] || package=failed
    if [ "$deb" -nt "$scratch/package-started" ] && [ "$packaged" = 0 ]; then
        package=passed
        echo "$key" >"$results/passed"
    fi
    # Whatever passed before was on other files, or on a package that is gone.
    [ "$package" = none ] || rm -f "$results/autopkgtest-passed"
    [ "$package" != failed ] || { rm -f "$results/passed"; status=1; }
fi
# The package's autopkgtests on that package, as they run on the installed program: in a throw-away
# root unless ZELVORN_AUTOPKGTEST says otherwise (scripts/autopkgtest.sh). A package that failed
# its test but was built is tested too, for what that tells.
tested="$key ${ZELVORN_AUTOPKGTEST:-root}"
if [ "$package" = passed ] && [ "$(cat "$results/autopkgtest-passed" 2>/dev/null)" = "$tested" ]; then
    echo "autopkgtest: PASSED before on this very package, so not run again (rm $results/autopkgtest-passed runs them)"
elif [ "$package" = passed ] || { [ "$package" = failed ] && [ "$deb" -nt "$scratch/package-started" ]; }; then
    autopkgtested=0
    scripts/autopkgtest.sh "$deb" build/package || autopkgtested=$?
    case $autopkgtested in
        0) [ "$package" != passed ] || echo "$tested" >"$results/autopkgtest-passed" ;;
        77) ;;
        *) status=1 ;;
    esac
else
    echo "autopkgtest: SKIPPED, no package was built in this run"
fi
exit "$status"
