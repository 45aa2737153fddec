#!/usr/bin/env bash
# One command on a fresh Debian 12 machine: install what is missing, build, and run the whole test
# suite. Widget tests use Qt's offscreen platform; every end-to-end test starts its own private
# Xvfb, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings are errors and the link-time optimisation checks one definition per name; the files
# compile in groups (scripts/build.sh).
QUILLMERE_STRICT=ON QUILLMERE_UNITY=ON bash scripts/build.sh
cd build
ctest --output-on-failure --timeout 600 -j"$(nproc)" -LE e2e
# The end-to-end tests mostly wait for windows: clang-tidy, the Debian package's build (checked
# with lintian) and the sanitizer build run beside them at the lowest priority, so the tests'
# processes come first. The tests are made to pass on a
# busy machine; what the others found is printed once the tests are done.
# Each job runs in a process group of its own (its number is the job's), so that its priority can
# be given back as a whole, and so that it is ended with this script.
setsid nice -n 19 bash ../scripts/tidy.sh >tidy.log 2>&1 &
tidy=$!
(cd .. && setsid nice -n 19 bash scripts/package.sh) >package.log 2>&1 &
package=$!
(cd .. && setsid nice -n 19 bash scripts/fuzz.sh build) >sanitize-build.log 2>&1 &
sanitize=$!
trap 'kill -- -$tidy -$package -$sanitize 2>/dev/null || true' EXIT
# The end-to-end tests side by side: each starts servers, runtime folders and processes of its
# own and looks at nothing else, and each waits for the state it checks rather than for a time.
# Two at a time on a small machine, three where there are cores to spare for the jobs beside them.
e2e=0
scenes=2
[ "$(nproc)" -lt 6 ] || scenes=3
ctest --output-on-failure --timeout 900 -j"$scenes" -L e2e -LE package || e2e=$?
# On a machine busy with other work the jobs at the lowest priority would hardly move once the
# tests are done: what is left of them takes its fair share again (where the script may raise a
# priority, as root; elsewhere they finish at the lowest).
renice -n 0 -g "$tidy" "$package" "$sanitize" >/dev/null 2>&1 || true
# finish NAME PID [quiet]: waits for the job and shows its log NAME.log (a quiet job's only when it
# failed); status 1 when the job failed.
finish() {
    local status=0
    wait "$2" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$1.log"
        echo "$1: failed with status $status; the whole log is build/$1.log" >&2
        return 1
    fi
    [ "${3:-}" = quiet ] || cat "$1.log"
}
failed=0
finish tidy "$tidy" || failed=1
finish package "$package" || failed=1
finish sanitize-build "$sanitize" quiet || failed=1
trap - EXIT
[ "$e2e" -eq 0 ] && [ "$failed" -eq 0 ] || exit 1
# The package installed, run as an unprivileged user and removed again.
ctest --output-on-failure --timeout 900 -L package
# The unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for 30 s.
cd ..
bash scripts/fuzz.sh
