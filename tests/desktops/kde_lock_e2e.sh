#!/usr/bin/env bash
# Locking on resume on the real KDE Plasma compositor (kwin_wayland 5.27 with its screen locker,
# whose greeter is Debian's kscreenlocker_greet): with lock=true in the show options' file, the key
# that ends `quillmere /s` leaves KWin's locker active (org.freedesktop.ScreenSaver.GetActive on
# KWin says true) by the time the show has gone, and never before the key. Without the option the
# key leaves the session unlocked.
# Usage: kde_lock_e2e.sh <quillmere> <kde_fake_input>
set -euo pipefail
program=$1
KDE_FAKE_INPUT=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/kde-lib.sh"
kde_e2e_begin

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$KDE_USER"

# show_options TEXT: the show options' file of the session's user.
show_options() {
    mkdir -p "$KDE_HOME/.config/quillmere"
    printf '%s\n' "$1" >"$KDE_HOME/.config/quillmere/show.conf"
    chown -R "$KDE_USER" "$KDE_HOME/.config/quillmere"
}
# run_show_to_key WHAT: a show, up with its picture, then ended by a key.
run_show_to_key() {
    (as_kde_user "$app/quillmere" /s) >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
    wait_until 30 kde_picture_shown || fail "$1: no picture (lit: $(lit_box "$work/out.png"))"
    kde_locked && fail "$1: the session was locked before the key"
    kde_key
    wait_for_exit "$show" 30 || fail "$1: a key did not end the show"
}

[ "$(kde_locker GetActive)" = "b false" ] || fail "KWin's locker is not there or already active: $(kde_locker GetActive)"

# --- Off (the default): the key leaves the session as it was --------------------------------------
show_options 'lock=false'
run_show_to_key "lock off"
kde_locked && fail "lock off: the session was locked"

# --- On: the show leaves only once the locker is up -----------------------------------------------
show_options 'lock=true'
run_show_to_key "lock on"
kde_locked || fail "lock on: KWin's locker is not active when the show has gone: $(kde_locker GetActive)"
e2e_end
