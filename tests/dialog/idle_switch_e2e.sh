#!/bin/bash
# The idle watcher's switch in the real program's settings dialog under Xvfb: ticked and closed,
# the autostart entry names this program and its watcher runs; unticked and closed, both are gone.
# Usage: idle_switch_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
. "$(dirname "$0")/xvfb_session.sh"

# The watcher of this test only: this copy of the program, with the given minutes; the oldest such
# process, since a child it forked (the bus library's start of a session bus) shows the same
# command line until it runs its own program.
watcher_pid() { pgrep -o -x -f "$WORK/app/quillmere --idle-after ${1}m"; }
end_watcher() {
    local pid
    pid=$(watcher_pid 10) && kill "$pid"
    stop_session
}
trap end_watcher EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# toggle_and_close: opens the dialog, clicks the fourth page's tab, "Start after" and "Close",
# and waits for the program to end (after the switch was applied).
toggle_and_close() {
    start_dialog || fail "the dialog did not open"
    # The fourth tab, right of "About (..something useful)", 11 pixels down.
    click_at $((WIN_X + 307)) $((WIN_Y + 11)) "$DIALOG"
    # The check box sits at 15,161 (19 high) on the page, the page at 2,22 in the window.
    click_at $((WIN_X + 2 + 15 + 7)) $((WIN_Y + 22 + 161 + 9)) "$DIALOG"
    click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
    wait_for_exit || fail "the program did not end after Close"
}

unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
start_session || fail "no X server"
make_library 800x600 || fail "cannot make the library"
entry="$XDG_CONFIG_HOME/autostart/quillmere-idle.desktop"

toggle_and_close
grep -qx "Exec=$WORK/app/quillmere --idle-after 10m" "$entry" ||
    fail "autostart entry: $(cat "$entry" 2>&1)"
grep -qx "on=true" "$XDG_CONFIG_HOME/quillmere/idle-watcher.conf" || fail "values not saved"
wait_until 20 watcher_pid 10 >/dev/null || fail "no watcher started"
pid=$(watcher_pid 10)
# It is ended through its own record, which it writes once it watches.
wait_until 20 grep -qx "$pid" "$XDG_RUNTIME_DIR"/QUILLMERE_IDLE_*.pid || fail "the watcher never recorded itself"

toggle_and_close
[ ! -e "$entry" ] || fail "the autostart entry is still there"
grep -qx "on=false" "$XDG_CONFIG_HOME/quillmere/idle-watcher.conf" || fail "off not saved"
# Ended, not only asked to end: the dialog waited for it (an ended process may linger a moment as
# a zombie with no command line until it is reaped).
! watcher_pid 10 >/dev/null || fail "the watcher $pid still runs"
echo "idle switch e2e: on wrote $entry and started watcher $pid; off removed both"
