#!/usr/bin/env bash
# The idle watcher under a private X server and a private session bus: input keeps the show away,
# idleness brings it, a key ends it and the watcher goes on, the next stretch brings it back; an
# inhibit held through org.freedesktop.ScreenSaver keeps it away until released or until its
# holder leaves the bus; one watcher per session, however $DISPLAY spells its server; SIGTERM, the
# display or the bus going away end the watcher and its show; no idle source at all ends it with
# status 1. The show's child process is how a show is seen to run; its window must appear too.
# Usage: idle_watcher_e2e.sh <quillmere>
# The bus helpers run on the system's own /usr/bin/python3, which has the GObject bindings.
set -euo pipefail
if [ -z "${IDLE_E2E_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env IDLE_E2E_PRIVATE_BUS=1 bash "$0" "$@"
fi
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 800x600x24
make_app "$program"
write_library 0

wait=4                # the watcher's DURATION, in seconds
margin=5              # how late after it the show may come on a busy machine
show_appeared() { wait_for_window '^Quillmere$' 30 >/dev/null || fail "$1: the show's window did not appear"; }
press_key() { xdotool key a; }
pointer_step() { xdotool mousemove $((300 + $1 * 20)) 300; }

start_watcher() { # start_watcher <log>
    "$app" --idle-after "${wait}s" >"$1" 2>&1 & watcher=$!
    pids+=("$watcher")
    wait_until 30 logged 'org.freedesktop.ScreenSaver' "$1" || fail "the watcher did not start: $(cat "$1")"
}

# --- Start: the source is said, the name is served, a second watcher leaves it be -----------------
# Input flows from before the watcher's start: however slow the machine, it never sees a stretch.
start_input pointer_step
start_watcher "$work/watcher.log"
logged "idle source: the X server's MIT-SCREEN-SAVER" "$work/watcher.log" ||
    fail "the start line does not name the X server's idle time: $(cat "$work/watcher.log")"
second=0
"$app" --idle-after 1m >"$work/second.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "a second watcher ended with $second"
logged "already runs" "$work/second.log" || fail "a second watcher did not say one runs: $(cat "$work/second.log")"
kill -0 "$watcher" || fail "the first watcher ended when a second one started"
# The same server spelled otherwise is the same session.
for spelling in "$DISPLAY.0" "unix$DISPLAY"; do
    DISPLAY=$spelling "$app" --idle-after 1m >"$work/second.log" 2>&1 &
    other=$!
    pids+=("$other")
    if wait_for_exit "$other" 30; then
        logged "already runs" "$work/second.log" ||
            fail "DISPLAY=$spelling: not told one runs: $(cat "$work/second.log")"
    else
        fail "DISPLAY=$spelling ran a second watcher: $(cat "$work/second.log")"
        kill "$other"
    fi
done

# --- Input keeps the show away; idleness brings it; a key ends it; the next stretch again ---------
stay_away_for $((3 * wait)) || fail "a show came while input arrived every quarter second"
stop_input
expect_show_after "$(now)" "first stretch"
active=$(gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.GetActive)
[ "$active" = "(true,)" ] || fail "GetActive during the show said $active"
end_show_with_key "first show"
kill -0 "$watcher" || fail "the watcher ended with the show"
ended=$(now)
expect_show_after "$ended" "second stretch"
# A show that crashes takes only itself down, and the next stretch counts from its end.
kill -KILL "$(watcher_show)"
wait_until 10 no_watcher_show || fail "the killed show is still there"
kill -0 "$watcher" || fail "the watcher ended when its show was killed"
expect_show_after "$(now)" "stretch after a crashed show"
end_show_with_key "third show"
active=$(gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.GetActive)
[ "$active" = "(false,)" ] || fail "GetActive after the show said $active"

# --- An inhibit keeps it away; its release lets it come -------------------------------------------
hold_inhibit holder "$here/inhibit_holder.py"
stay_away_for $((3 * wait)) || fail "a show came while an inhibit was held"
release_inhibit holder
expect_show_after "$(now)" "after the inhibit's release"
end_show_with_key "show after the release"

# --- The caller leaving the bus releases its inhibit ----------------------------------------------
exec {holder_fd}>&-
wait_for_exit "$holder" 10 || fail "the first holder did not end"
hold_inhibit holder2 "$here/inhibit_holder.py"
stay_away_for $((2 * wait)) || fail "a show came while the second inhibit was held"
kill -KILL "$holder"
expect_show_after "$(now)" "after the holder left the bus"
end_show_with_key "show after the holder left"
# An inhibit taken with gdbus call ends with gdbus itself, at once.
gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.Inhibit gdbus "one call" >/dev/null
expect_show_after "$(now)" "after gdbus call's inhibit"
# What players call besides: the session's idle time in seconds, and simulated activity, which
# ends the show and starts the stretch anew.
idle=$(gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.GetSessionIdleTime)
[[ "$idle" =~ ^\(uint32\ [0-9]+,\)$ ]] || fail "GetSessionIdleTime said $idle"
show=$(watcher_show)
gdbus call --session -d org.freedesktop.ScreenSaver -o /org/freedesktop/ScreenSaver \
    -m org.freedesktop.ScreenSaver.SimulateUserActivity >/dev/null
wait_for_exit "$show" 15 || fail "SimulateUserActivity did not end the show"
expect_show_after "$(now)" "after simulated activity"

# --- SIGTERM ends the watcher and its show ---------------------------------------------------------
show=$(watcher_show)
kill -TERM "$watcher"
wait_for_exit "$watcher" 15 || fail "the watcher did not end on SIGTERM"
status=0
wait "$watcher" || status=$?
[ "$status" -eq 0 ] || fail "the watcher ended with $status on SIGTERM"
wait_for_exit "$show" 15 || fail "the show outlived its watcher"

# --- The session bus going away ends the watcher --------------------------------------------------
dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 & bus=$!
pids+=("$bus")
wait_until 30 test -s "$work/bus.address" || fail "no second bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address") start_watcher "$work/watcher2.log"
kill "$bus"
wait_for_exit "$watcher" 30 || fail "the watcher outlived its session bus"

# --- No idle source: one line, status 1; a Wayland session never reads Xwayland's idle time -------
for session in "env -u DISPLAY -u WAYLAND_DISPLAY" "env WAYLAND_DISPLAY=wayland-9"; do
    status=0
    $session DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$app" --idle-after 1m \
        >"$work/none.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "$session: no idle source ended with $status"
    [ "$(wc -l <"$work/none.log")" -eq 1 ] && logged "no idle source" "$work/none.log" ||
        fail "$session: not one line saying so: $(cat "$work/none.log")"
done

# --- A bad duration: the usage, status 1 --------------------------------------------------------
status=0
"$app" --idle-after soon >"$work/usage.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && logged "usage:" "$work/usage.log" || fail "a bad duration: status $status"

# --- The display going away ends the watcher (last: it takes the display) ----------------------------
start_watcher "$work/watcher3.log"
stop_xvfb
wait_for_exit "$watcher" 30 || fail "the watcher outlived its display"
status=0
wait "$watcher" || status=$?
[ "$status" -eq 0 ] || fail "the watcher ended with $status when its display went"
e2e_end
