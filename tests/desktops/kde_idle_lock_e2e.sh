#!/usr/bin/env bash
# The idle watcher under KDE Plasma's own lock screen (kwin_wayland 5.27 with its screen locker,
# whose greeter is Debian's kscreenlocker_greet, as in kde_lock_e2e.sh): the start line says the
# watcher follows KWin's locker; a show that runs when the lock comes up (asked through KWin's
# org.freedesktop.ScreenSaver.Lock, as Plasma's own lock after its idle time is) ends within a
# bound, and while the session stays locked no show starts through several waits. With "xcb" the
# show runs on KWin's Xwayland (QT_QPA_PLATFORM=xcb, the user's choice of platform), where it does
# not end by itself when the lock screen takes the keyboard, as it does on Wayland: there only the
# watcher ends it. The unlock cannot be given here (the greeter needs a PAM service this machine
# lacks): the watcher's unit tests and the toolkit's tests of the lock watch cover it.
# Usage: kde_idle_lock_e2e.sh <quillmere> <kde_fake_input> [xcb]
set -euo pipefail
program=$1
KDE_FAKE_INPUT=$2
platform=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/kde-lib.sh"
kde_e2e_begin
# On a failure, what the watcher and KWin said.
before_cleanup() {
    [ "$failures" -eq 0 ] || { echo "watcher:"; cat "$work/watcher.log"; echo "kwin:"; tail -n 20 "$work/kwin.log"; } 2>/dev/null
    stop_kwin
}

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$KDE_USER"

wait=6   # the watcher's DURATION, in seconds
margin=6 # how late after it the show may come on a busy machine
ended_bound=15 # how long after the lock is up the show may take to go
press_key() { kde_key; }
nudge() { kde_input nudge; kde_input_sync; }
show_appeared() {
    wait_until 30 kde_picture_shown ||
        fail "$1: no picture 1:1 on the primary output (lit: $(lit_box "$work/out.png"))"
}

[ "$(kde_locker GetActive)" = "b false" ] || fail "KWin's locker is not there or already active: $(kde_locker GetActive)"

# --- Start: the watcher names KWin's locker as the one it follows ---------------------------------
start_input nudge
(as_kde_user ${platform:+env QT_QPA_PLATFORM=$platform} "$app/quillmere" --idle-after "${wait}s") \
    >"$work/watcher.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_until 30 logged 'org.freedesktop.ScreenSaver' "$work/watcher.log" ||
    fail "the watcher did not start: $(cat "$work/watcher.log")"
logged "no show while KDE's screen locker is up" "$work/watcher.log" ||
    fail "the start line does not name KWin's locker: $(cat "$work/watcher.log")"
stop_input

# --- A show that runs when the lock comes up ends -------------------------------------------------
expect_show_after "$(now)" "first stretch"
kde_locker Lock >/dev/null || fail "KWin's locker did not take Lock"
expect_lock_ends_show kde_locked

# --- No show while locked, through several waits --------------------------------------------------
stay_away_while_locked kde_locked
kill -0 "$watcher" || fail "the watcher ended"
e2e_end
