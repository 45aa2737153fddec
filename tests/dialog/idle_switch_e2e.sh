#!/bin/bash
# The idle watcher's switch in the real program's settings dialog under Xvfb: ticked and closed,
# the autostart entry names this program and its watcher runs; unticked and closed, both are gone.
# Usage: idle_switch_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"

# The watcher of this test only: this copy of the program, with the given minutes.
watcher_pid() { pgrep -x -f "$WORK/app/quillmere --idle-after ${1}m"; }
before_cleanup() {
    local pid
    pid=$(watcher_pid 10) && kill "$pid"
}


# toggle_and_close: opens the dialog, clicks the fourth page's tab, "Start after" and "Close",
# and waits for the program to end (after the switch was applied).
toggle_and_close() {
    start_dialog || die "the dialog did not open"
    # The fourth tab, right of "About (..something useful)", 11 pixels down.
    click_at $((WIN_X + 307)) $((WIN_Y + 11)) "$DIALOG"
    # The check box sits at 15,161 (19 high) on the page, the page at 2,22 in the window.
    click_at $((WIN_X + 2 + 15 + 7)) $((WIN_Y + 22 + 161 + 9)) "$DIALOG"
    click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
    wait_for_app_exit || die "the program did not end after Close"
}

unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
start_session || die "no X server"
make_library 800x600 || die "cannot make the library"
entry="$XDG_CONFIG_HOME/autostart/quillmere-idle.desktop"

toggle_and_close
grep -qx "Exec=$WORK/app/quillmere --idle-after 10m" "$entry" ||
    die "autostart entry: $(cat "$entry" 2>&1)"
grep -qx "on=true" "$XDG_CONFIG_HOME/quillmere/idle-watcher.conf" || die "values not saved"
wait_until 20 watcher_pid 10 >/dev/null || die "no watcher started"
pid=$(watcher_pid 10)
# It is ended through its own record, which it writes once it watches.
wait_until 20 grep -qx "$pid" "$XDG_RUNTIME_DIR"/QUILLMERE_IDLE_*.pid || die "the watcher never recorded itself"

toggle_and_close
[ ! -e "$entry" ] || die "the autostart entry is still there"
grep -qx "on=false" "$XDG_CONFIG_HOME/quillmere/idle-watcher.conf" || die "off not saved"
# Ended, not only asked to end: the dialog waited for it (an ended process may linger a moment as
# a zombie with no command line until it is reaped).
! watcher_pid 10 >/dev/null || die "the watcher $pid still runs"
echo "idle switch e2e: on wrote $entry and started watcher $pid; off removed both"
e2e_end
