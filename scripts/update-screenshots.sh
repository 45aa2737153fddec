#!/usr/bin/env bash
# Makes the README's pictures afresh from the real program under Xvfb and copies them into
# docs/screenshots/. The test suite makes the same pictures into build/screenshots/ only, so that a
# test run never changes the checkout; this is the one command that does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -R '^dialog_screenshots$')
cp build/screenshots/*.png docs/screenshots/
git status --short docs/screenshots
