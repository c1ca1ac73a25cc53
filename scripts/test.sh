#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer (a
# compiler warning fails the build), and runs every test: logic, widgets offscreen, the real
# program under Xvfb, the Debian package built, checked by lintian and started, and its
# autopkgtests run on it in a throw-away root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# The layout follows .clang-format; a file that strays fails the run before the long build.
find app bench fuzz movies platform sample tests transfer ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
# Qt wants a runtime folder, and a console outside a desktop session (root's, say) has none: the
# run gets one of its own (ctest hands the tests one in the build tree in turn).
runtime=$(mktemp -d "${TMPDIR:-/tmp}/zelvorn-runtime.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
cmake --preset asan -DZELVORN_PACKAGE_TEST=ON >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --preset asan --parallel "$(nproc)" "$@" 2>&1 | tee "$runtime/ctest.log" || status=$?
# A test that hung was stopped at its timeout: say which, apart from the other failures.
timedOut=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Timeout)$/\1/p' "$runtime/ctest.log")
[ -z "$timedOut" ] || printf 'Timed out (stopped at their timeout, as if hung):\n%s\n' "$timedOut"
# The package's build takes minutes: on its own, its progress shown as it goes, without the lines
# where ctest says which configuration it read.
touch "$runtime/package-started"
ctest --preset package "$@" 2>&1 | sed -u '/^UpdateCTestConfiguration/d' || status=$?
# The package's autopkgtests on the package just built, as they run on the installed program: in a
# throw-away root unless ZELVORN_AUTOPKGTEST says otherwise (scripts/autopkgtest.sh).
deb=build/asan/package-test/deb/zelvorn_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
if [ "$deb" -nt "$runtime/package-started" ]; then
    tested=0
    scripts/autopkgtest.sh "$deb" build/package || tested=$?
    [ "$tested" = 0 ] || [ "$tested" = 77 ] || status=1
else
    echo "autopkgtest: SKIPPED, no package was built in this run"
fi
exit "$status"
