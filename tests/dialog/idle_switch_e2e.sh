#!/bin/bash
# The idle watcher's switch in the real program's settings dialog under Xvfb: ticked and closed,
# the autostart entry names this program itself with the default 10 minutes, and a watcher of this
# program runs. (What the switch writes, the watcher's record and switching off are the Photos
# page's tests, photos_page_tests; the switch's own on, off and new minutes are data_idle_switch_e2e.)
# Usage: idle_switch_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"

# The watcher of this test only: this copy of the program, with the given minutes; the oldest such
# process, since a child it forked (the bus library's start of a session bus) shows the same
# command line until it runs its own program.
watcher_pid() { pgrep -o -x -f "$WORK/app/quillmere --idle-after ${1}m"; }
before_cleanup() {
    local pid
    pid=$(watcher_pid 10) && kill "$pid"
}

unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
start_session || die "no X server"
make_library 800x600 || die "cannot make the library"
entry="$XDG_CONFIG_HOME/autostart/quillmere-idle.desktop"

start_dialog || die "the dialog did not open"
# The fourth tab, right of "About (..something useful)", 11 pixels down.
click_at $((WIN_X + 307)) $((WIN_Y + 11)) "$DIALOG"
# The check box sits at 15,161 (19 high) on the page, the page at 2,22 in the window.
click_at $((WIN_X + 2 + 15 + 7)) $((WIN_Y + 22 + 161 + 9)) "$DIALOG"
click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
wait_for_app_exit || die "the program did not end after Close"
grep -qx "Exec=$WORK/app/quillmere --idle-after 10m" "$entry" ||
    die "autostart entry: $(cat "$entry" 2>&1)"
wait_until 20 watcher_pid 10 >/dev/null || die "no watcher started"
echo "idle switch e2e: on wrote $entry and started watcher $(watcher_pid 10)"
e2e_end
