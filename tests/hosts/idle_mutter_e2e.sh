#!/usr/bin/env bash
# The idle watcher on GNOME's idle source: a stand-in for org.gnome.Mutter.IdleMonitor on a private
# session bus (tests/hosts/mutter_idle_standin.py; a real headless GNOME Shell is not run here). The
# watcher prefers it to the X server's idle time, waits for its idle watch rather than polling,
# keeps the show away while it reports input, and shows when its idle watch fires; a stand-in for
# GNOME's session manager saying idleness is inhibited keeps the show away too. Under Xvfb, which
# the slideshow itself needs.
# Usage: idle_mutter_e2e.sh <quillmere>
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

wait=3
activity=$work/activity
touch "$activity"
/usr/bin/python3 "$here/mutter_idle_standin.py" "$activity" >"$work/standin.log" 2>&1 &
pids+=("$!")
wait_until 30 grep -q ready "$work/standin.log" || fail "the stand-in did not take its name"

calls() { [ -f "$activity.calls" ] && wc -l <"$activity.calls" || echo 0; }

# --- GNOME on Wayland: the monitor is read, never Xwayland's idle time -----------------------------
WAYLAND_DISPLAY=wayland-test "$app" --idle-after 1m >"$work/wayland.log" 2>&1 & wayland_watcher=$!
pids+=("$wayland_watcher")
wait_until 30 grep -q 'idle source' "$work/wayland.log" || fail "no start line: $(cat "$work/wayland.log")"
grep -q 'idle source: org.gnome.Mutter.IdleMonitor' "$work/wayland.log" ||
    fail "a GNOME Wayland session does not read the monitor: $(cat "$work/wayland.log")"
kill "$wayland_watcher"
wait_for_exit "$wayland_watcher" 15 || fail "the Wayland-session watcher did not end"

# --- The monitor's input keeps the show away, though the X server sees none -----------------------
# Input flows from before the watcher's start: however slow the machine, it never sees a stretch.
(while :; do touch "$activity"; sleep 0.25; done) & pump=$!
pids+=("$pump")
"$app" --idle-after "${wait}s" >"$work/watcher.log" 2>&1 & watcher=$!
pids+=("$watcher")
wait_until 30 grep -q 'org.freedesktop.ScreenSaver' "$work/watcher.log" || fail "the watcher did not start"
grep -q 'idle source: org.gnome.Mutter.IdleMonitor' "$work/watcher.log" ||
    fail "the watcher does not prefer the monitor: $(cat "$work/watcher.log")"
before=$(calls)
for _ in $(seq 1 $((3 * wait * 4))); do
    watcher_show_running && { fail "a show came while the monitor reported input"; break; }
    sleep 0.25
done
asked=$(($(calls) - before))
echo "the monitor was asked $asked times while input came"
kill "$pump"
wait "$pump" 2>/dev/null || true
# The monitor's idle watch says when idleness reaches the wait: once the stretch counts from input
# rather than from the watcher's start, it is not asked at all (polling would ask dozens of times).
[ "$asked" -le 2 ] || fail "the monitor was asked $asked times in $((3 * wait)) s"

# --- Its idleness brings the show; a key ends it; the watcher goes on ------------------------------
wait_until $((wait + 30)) watcher_show_running || fail "no show after the monitor's idleness"
wait_for_window '^Quillmere$' 30 >/dev/null || fail "the show's window did not appear"
show=$(watcher_show)
for _ in $(seq 1 100); do
    xdotool key a
    wait_for_exit "$show" 1 && break
done
kill -0 "$show" 2>/dev/null && fail "a key did not end the show"
kill -0 "$watcher" || fail "the watcher ended with the show"
wait_until $((wait + 30)) watcher_show_running || fail "no second show"

# --- GNOME's session manager holding an idle inhibit (a film) keeps the show away ----------------
show=$(watcher_show)
touch "$activity.inhibited"
for _ in $(seq 1 100); do
    xdotool key a
    wait_for_exit "$show" 1 && break
done
kill -0 "$show" 2>/dev/null && fail "a key did not end the second show"
# The monitor reports idleness all along; the session manager refuses each show.
for _ in $(seq 1 $((3 * wait * 4))); do
    watcher_show_running && { fail "a show came while the session manager said idleness is inhibited"; break; }
    sleep 0.25
done
rm "$activity.inhibited"
wait_until $((wait + 30)) watcher_show_running || fail "no show after the session manager's inhibit ended"
kill -TERM "$watcher"
wait_for_exit "$watcher" 15 || fail "the watcher did not end on SIGTERM"
e2e_end
