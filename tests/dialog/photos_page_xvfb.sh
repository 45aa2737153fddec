#!/bin/bash
# Runs the "Photos" page's Qt tests on a private Xvfb of 1024x768, the screen the page fits for.
# Usage: photos_page_xvfb.sh TEST_PROGRAM
source "$(dirname "$0")/../xvfb-lib.sh"
trap stop_xvfb EXIT
start_xvfb 1024x768x24 || exit 1
export LC_ALL=C LANG=C
"$1"
