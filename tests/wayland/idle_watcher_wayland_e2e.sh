#!/usr/bin/env bash
# The idle watcher in a Wayland session, under a private headless sway (1.7 offers only
# org_kde_kwin_idle) and a private session bus, with an X server that has MIT-SCREEN-SAVER
# reachable too: the start line names the compositor's interface; pointer motion and keys keep the
# show away; idleness brings it within the wait and a margin, as a native Wayland window showing
# the picture; a key ends it and the watcher goes on; the next stretch brings it back, also after
# a show killed without input; an inhibit held through org.freedesktop.ScreenSaver keeps it away
# and its release lets it come; the compositor going away ends the watcher.
# Usage: idle_watcher_wayland_e2e.sh <quillmere> <wayland_pointer>
set -euo pipefail
program=$1
POINTER_PROGRAM=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/sway-lib.sh"
sway_e2e_begin
# On a failure, what the watcher and the compositor said.
before_cleanup() {
    [ "$failures" -eq 0 ] || { echo "watcher:"; cat "$work/watcher.log"; echo "sway:"; tail -n 20 "$work/sway.log"; } 2>/dev/null
    stop_sway
}
# An X display the watcher can read idle time from: it must still take the compositor's word.
start_xvfb 800x600x24 || { fail "no X server"; e2e_end; }
extensions=$(as_sway_user env DISPLAY="$DISPLAY" xdpyinfo -queryExtensions 2>/dev/null || true)
grep -q MIT-SCREEN-SAVER <<<"$extensions" || fail "the X server is not reachable with MIT-SCREEN-SAVER"

app=$work/app
mkdir -p "$app"
cp "$program" "$app/quillmere"
cp "$POINTER_PROGRAM" "$work/wayland_pointer"
cp "$here/../hosts/inhibit_holder.py" "$work/inhibit_holder.py"
POINTER_PROGRAM=$work/wayland_pointer
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
# The red picture, 1000 s interval, no clock; any key ends the show, movement and clicks do not.
write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
chown -R "$SWAY_USER" "$app"

# The session bus of the compositor's user, which the watcher serves and the holder calls.
as_sway_user dbus-daemon --session --nofork --print-address >"$work/bus.address" 2>/dev/null &
pids+=("$!")
wait_until 30 test -s "$work/bus.address" || fail "no session bus"
bus=$(head -n1 "$work/bus.address")
on_bus() { as_sway_user env DBUS_SESSION_BUS_ADDRESS="$bus" "$@"; }

wait=4   # the watcher's DURATION, in seconds
margin=5 # how late after it the show may come on a busy machine

start_pointer "$work"
read -r layout_w layout_h < <(layout_size)
pointer_step() { echo "move $((400 + $1 * 20)) 300 $layout_w $layout_h" >&9; }
syncs=0
# Every movement sent so far has reached the compositor.
pointer_synced() {
    syncs=$((syncs + 1))
    echo sync >&9
    # shellcheck disable=SC2016 # the condition is expanded by eval, on each try
    wait_until 10 eval '[ "$(grep -c ok "$work/pointer.out")" -ge "$syncs" ]' ||
        fail "the pointer does not answer"
}
press_key() { key Escape; }

# The show's window: a Wayland (xdg-shell) window of the show's process.
native_window() {
    as_sway_user swaymsg -t get_tree -r | python3 -c '
import json, sys
pid = int(sys.argv[1])
def walk(n):
    if n.get("pid") == pid and n.get("shell") == "xdg_shell":
        return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)' "$1"
}
picture_shown() { shot HEADLESS-1 "$work/out.png" && [ "$(lit_box "$work/out.png")" = "640x480+192+145" ]; }
# The show runs natively on Wayland, with the picture 1:1 in its picture area.
show_appeared() {
    wait_until 30 native_window "$(watcher_show)" || fail "$1: the show has no Wayland window"
    wait_until 30 picture_shown ||
        fail "$1: no picture 1:1 in the picture area (lit: $(lit_box "$work/out.png"))"
}

# --- Start: the compositor's interface is named, the name is served -------------------------------
# Motion flows from before the watcher's start: however slow the machine, it never sees a stretch.
start_input pointer_step
on_bus env DISPLAY="$DISPLAY" "$app/quillmere" --idle-after "${wait}s" >"$work/watcher.log" 2>&1 &
runner=$!
pids+=("$runner")
wait_until 30 logged 'org.freedesktop.ScreenSaver' "$work/watcher.log" ||
    fail "the watcher did not start: $(cat "$work/watcher.log")"
logged "idle source: the Wayland compositor's org_kde_kwin_idle" "$work/watcher.log" ||
    fail "the start line does not name org_kde_kwin_idle: $(cat "$work/watcher.log")"
logged "serving org.freedesktop.ScreenSaver" "$work/watcher.log" ||
    fail "the watcher does not serve org.freedesktop.ScreenSaver: $(cat "$work/watcher.log")"
watcher=$(pgrep -u "$SWAY_USER" -f -- "$app/quillmere --idle-after" | head -n1)
[ -n "$watcher" ] || { fail "no watcher process"; e2e_end; }

# --- Input keeps the show away; idleness brings it; a key ends it; the next stretch again ---------
stay_away_for $((3 * wait)) || fail "a show came while the pointer moved every quarter second"
stop_input
pointer_synced
stay_away_for $((2 * wait)) key a || fail "a show came while keys came"
expect_show_after "$(now)" "first stretch"
active=$(on_bus gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.GetActive)
[ "$active" = "(true,)" ] || fail "GetActive during the show said $active"
end_show_with_key "first show"
kill -0 "$watcher" || fail "the watcher ended with the show"
expect_show_after "$(now)" "second stretch"
end_show_with_key "second show"
# A show that ends without input (killed, as by a crash) comes back after the next stretch.
expect_show_after "$(now)" "third stretch"
killed=$(watcher_show)
kill "$killed"
killed_gone() { [ "$(watcher_show)" != "$killed" ]; }
wait_until 30 killed_gone || fail "the killed show did not end"
expect_show_after "$(now)" "after a show killed without input"
end_show_with_key "the show after the killed one"

# --- An inhibit keeps it away; its release lets it come -------------------------------------------
hold_inhibit holder "$work/inhibit_holder.py" on_bus
stay_away_for $((3 * wait)) || fail "a show came while an inhibit was held"
release_inhibit holder
expect_show_after "$(now)" "after the inhibit's release"
end_show_with_key "show after the release"
exec {holder_fd}>&-

# --- The compositor going away ends the watcher ---------------------------------------------------
as_sway_user swaymsg exit >/dev/null 2>&1 || true
wait_for_exit "$runner" 30 || fail "the watcher outlived its compositor"
status=0
wait "$runner" || status=$?
[ "$status" -eq 0 ] || fail "the watcher ended with $status when its compositor went"
e2e_end
