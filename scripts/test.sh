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
ctest --output-on-failure --timeout 600 -j2 -LE e2e
# The end-to-end tests mostly wait for windows and leave the cores idle: clang-tidy, the Debian
# package's build (checked with lintian) and the sanitizer build run beside them at the lowest
# priority, so the tests' processes come first. The tests are made to pass on a busy machine; what
# the others found is printed once the tests are done.
nice -n 19 bash ../scripts/tidy.sh >tidy.log 2>&1 &
tidy=$!
(cd .. && nice -n 19 bash scripts/package.sh) >package.log 2>&1 &
package=$!
(cd .. && nice -n 19 bash scripts/fuzz.sh build) >sanitize-build.log 2>&1 &
sanitize=$!
# The end-to-end tests drive real windows with timed input: one at a time.
e2e=0
ctest --output-on-failure --timeout 900 -L e2e -LE package || e2e=$?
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
[ "$e2e" -eq 0 ] && [ "$failed" -eq 0 ] || exit 1
# The package installed, run as an unprivileged user and removed again.
ctest --output-on-failure --timeout 900 -L package
# The unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for 30 s.
cd ..
bash scripts/fuzz.sh
