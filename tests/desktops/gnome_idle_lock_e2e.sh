#!/usr/bin/env bash
# The idle watcher under a real GNOME's own lock screen (gnome-shell 43 headless): the start line
# says the watcher follows GNOME's lock screen; a show that runs when the lock comes up
# (org.gnome.ScreenSaver.Lock, as GNOME's own lock after its idle time) ends within a bound; no
# show starts through several waits while the session stays locked; and after the unlock
# (gnome-shell's SetActive(false), as the greeter's unlock ends it) the next show comes a whole
# wait later, not at once.
# Usage: gnome_idle_lock_e2e.sh <quillmere>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/gnome-lib.sh"
gnome_e2e_begin "$@"
program=$1

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$GNOME_USER"
start_gnome_input || { fail "no virtual input"; e2e_end; }

wait=5
margin=6 # how late after the wait the show may come on a busy machine
ended_bound=15 # how long after the lock is up the show may take to go
show_appeared() { wait_until 30 gnome_picture_shown || fail "$1: the watcher's show shows no picture"; }
screensaver() {
    as_gnome_user gdbus call --session -d org.gnome.ScreenSaver -o /org/gnome/ScreenSaver \
        -m "org.gnome.ScreenSaver.$1" "${@:2}" >/dev/null
}
unlocked() { [ "$(gnome_query lock-active)" = off ]; }

unlocked || fail "the desktop is locked before the test"

as_gnome_user_exec "$app/quillmere" --idle-after "${wait}s" >"$work/watcher.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_until 30 grep -q 'org.freedesktop.ScreenSaver' "$work/watcher.log" || fail "the watcher did not start: $(cat "$work/watcher.log")"
grep -q "no show while GNOME's lock screen is up" "$work/watcher.log" ||
    fail "the start line does not name GNOME's lock screen: $(cat "$work/watcher.log")"

# --- A show that runs when the lock comes up ends -------------------------------------------------
gnome_send move 5 5
wait_until $((wait * 4 + 30)) watcher_show_running || fail "no show after a stretch without input"
show_appeared "first stretch"
screensaver Lock || fail "GNOME's lock screen did not take Lock"
expect_lock_ends_show gnome_locked

# --- No show while locked, through several waits --------------------------------------------------
stay_away_while_locked gnome_locked

# --- The unlock: the next show a whole wait later -------------------------------------------------
screensaver SetActive false || fail "gnome-shell refused SetActive(false)"
wait_until 30 unlocked || fail "the desktop does not unlock"
unlocked_at=$(now)
if wait_until $((wait + margin + 30)) watcher_show_running; then
    took=$(elapsed_since "$unlocked_at")
    echo "the show came $took ms after the unlock (wait $wait s)"
    within "$took" $((wait * 1000 - 500)) $(((wait + margin) * 1000)) ||
        fail "after the unlock the show came after $took ms, expected $wait s to $((wait + margin)) s"
    show_appeared "after the unlock"
else
    fail "no show after the unlock"
fi
kill -0 "$watcher" || fail "the watcher ended"
e2e_end
