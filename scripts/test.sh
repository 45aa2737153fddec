#!/usr/bin/env bash
# One command on a fresh Debian 12 machine: install what is missing, build, and run the whole test
# suite. Widget tests use Qt's offscreen platform; every end-to-end test starts its own private
# Xvfb, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings are errors and the link-time optimisation checks one definition per name.
QUILLMERE_STRICT=ON bash scripts/build.sh
bash scripts/tidy.sh
cd build
ctest --output-on-failure --timeout 600 -j2 -LE e2e
# The end-to-end tests drive real windows with timed input: one at a time.
ctest --output-on-failure --timeout 900 -L e2e -LE package
# The Debian package: built and checked with lintian (a few minutes), then installed, run as an
# unprivileged user and removed again.
(cd .. && bash scripts/package.sh)
ctest --output-on-failure --timeout 900 -L package
# The unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for 30 s.
cd ..
bash scripts/fuzz.sh
