#!/usr/bin/env bash
# One command on a fresh Debian 12 machine: install what is missing, build, and run the whole test
# suite. Widget tests use Qt's offscreen platform; every end-to-end test starts its own private
# Xvfb, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings are errors and the link-time optimisation checks one definition per name.
QUILLMERE_STRICT=ON bash scripts/build.sh
cd build
ctest --output-on-failure --timeout 600 -j2 -LE e2e
# clang-tidy takes as long as the end-to-end tests, which mostly wait for windows and leave the
# cores idle: it runs beside them at the lowest priority, so the tests' processes come first. The
# tests are made to pass on a busy machine; its findings are printed once the tests are done.
nice -n 19 bash ../scripts/tidy.sh >tidy.log 2>&1 &
tidy=$!
# The end-to-end tests drive real windows with timed input: one at a time.
e2e=0
ctest --output-on-failure --timeout 900 -L e2e -LE package || e2e=$?
tidy_status=0
wait "$tidy" || tidy_status=$?
cat tidy.log
[ "$e2e" -eq 0 ] && [ "$tidy_status" -eq 0 ] || exit 1
# The Debian package: built and checked with lintian (a few minutes), then installed, run as an
# unprivileged user and removed again.
(cd .. && bash scripts/package.sh)
ctest --output-on-failure --timeout 900 -L package
# The unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for 30 s.
cd ..
bash scripts/fuzz.sh
