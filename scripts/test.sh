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
# The end-to-end tests mostly wait for windows and leave the cores idle: clang-tidy and the Debian
# package's build (which compiles the program's files one by one, checked with lintian) run beside
# them at the lowest priority, so the tests' processes come first. The tests are made to pass on a
# busy machine; what the two found is printed once the tests are done.
nice -n 19 bash ../scripts/tidy.sh >tidy.log 2>&1 &
tidy=$!
(cd .. && nice -n 19 bash scripts/package.sh) >package.log 2>&1 &
package=$!
# The end-to-end tests drive real windows with timed input: one at a time.
e2e=0
ctest --output-on-failure --timeout 900 -L e2e -LE package || e2e=$?
tidy_status=0
wait "$tidy" || tidy_status=$?
package_status=0
wait "$package" || package_status=$?
cat tidy.log package.log
[ "$e2e" -eq 0 ] && [ "$tidy_status" -eq 0 ] && [ "$package_status" -eq 0 ] || exit 1
# The package installed, run as an unprivileged user and removed again.
ctest --output-on-failure --timeout 900 -L package
# The unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for 30 s.
cd ..
bash scripts/fuzz.sh
