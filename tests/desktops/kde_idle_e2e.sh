#!/usr/bin/env bash
# The idle watcher on the real KDE Plasma compositor (kwin_wayland 5.27 on its virtual backend, two
# outputs) with Debian's powerdevil in the session, as Plasma runs it: the start line names
# ext-idle-notify-v1 and KWin's screen locker as the owner of org.freedesktop.ScreenSaver;
# idleness brings the show within the wait and a margin, the picture on the primary output; a
# show that ends without input (killed, as by a crash) comes back after the next stretch; a film's
# inhibit, taken through KWin's org.freedesktop.ScreenSaver before the stretch and held through it,
# keeps the show away, and its release lets it come a whole wait later.
# Usage: kde_idle_e2e.sh <quillmere> <kde_fake_input>
set -euo pipefail
program=$1
KDE_FAKE_INPUT=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/kde-lib.sh"
kde_e2e_begin
# On a failure, what the watcher and KWin said.
before_cleanup() {
    [ "$failures" -eq 0 ] || { echo "watcher:"; cat "$work/watcher.log"; echo "kwin:"; tail -n 20 "$work/kwin.log"; } 2>/dev/null
    stop_kwin
}
start_powerdevil || fail "no powerdevil"

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$KDE_USER"
cp "$here/../hosts/inhibit_holder.py" "$work/inhibit_holder.py"

wait=8   # the watcher's DURATION, in seconds: longer than powerdevil's own delay of 5 s
margin=6 # how late after it the show may come on a busy machine
press_key() { kde_key; }
nudge() { kde_input nudge; kde_input_sync; }
show_appeared() {
    wait_until 30 kde_picture_shown ||
        fail "$1: no picture 1:1 on the primary output (lit: $(lit_box "$work/out.png"))"
}
policy_agent() {
    kde_call org.kde.Solid.PowerManagement.PolicyAgent /org/kde/Solid/PowerManagement/PolicyAgent \
        org.kde.Solid.PowerManagement.PolicyAgent "$@"
}
agent_holds() { [ "$(policy_agent HasInhibition u 4)" = "b true" ]; }
agent_holds_nothing() { [ "$(policy_agent HasInhibition u 4)" = "b false" ]; }

# --- Start: ext-idle-notify-v1, and the name is KWin's --------------------------------------------
start_input nudge
(as_kde_user "$app/quillmere" --idle-after "${wait}s") >"$work/watcher.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_until 30 logged 'org.freedesktop.ScreenSaver' "$work/watcher.log" ||
    fail "the watcher did not start: $(cat "$work/watcher.log")"
logged "idle source: the Wayland compositor's ext-idle-notify-v1" "$work/watcher.log" ||
    fail "the start line does not name ext-idle-notify-v1: $(cat "$work/watcher.log")"
logged "served elsewhere" "$work/watcher.log" ||
    fail "the watcher took org.freedesktop.ScreenSaver from KWin: $(cat "$work/watcher.log")"
stay_away_for $((2 * wait)) || fail "a show came while the pointer moved"
stop_input

# --- Idleness brings it; one killed comes back after the next stretch -----------------------------
expect_show_after "$(now)" "first stretch"
end_show_with_key "first show"
expect_show_after "$(now)" "second stretch"
killed=$(watcher_show)
kill "$killed"
killed_gone() { [ "$(watcher_show)" != "$killed" ]; }
wait_until 30 killed_gone || fail "the killed show did not end"
expect_show_after "$(now)" "after a show killed without input"
end_show_with_key "the show after the killed one"

# --- A film's inhibit, held before and through the stretch, keeps it away -------------------------
# Input flows until powerdevil counts the inhibit (after its own five seconds), so the stretch
# starts with the inhibit already held.
start_input nudge
hold_inhibit film "$work/inhibit_holder.py" as_kde_user
wait_until 30 agent_holds || fail "powerdevil does not hold the film's inhibit"
stop_input
stay_away_for $((wait + margin)) || fail "a show came while a film held an inhibit"
released=$(now)
release_inhibit film
wait_until 30 agent_holds_nothing || fail "powerdevil still holds the released inhibit"
expect_show_after "$released" "after the film's release"
end_show_with_key "the show after the film"
exec {holder_fd}>&-
kill -0 "$watcher" || fail "the watcher ended"
e2e_end
