#!/bin/bash
# Runs the "Photos" page's Qt tests on a private Xvfb of 1024x768, the screen the page fits for.
# The idle watchers the tests start see that server only, never the user's session or bus.
# Usage: photos_page_xvfb.sh TEST_PROGRAM
source "$(dirname "$0")/../xvfb-lib.sh"
trap stop_xvfb EXIT
start_xvfb 1024x768x24 || exit 1
export LC_ALL=C LANG=C
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
"$1"
