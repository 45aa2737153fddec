#!/usr/bin/env bash
# The idle watcher on a real GNOME (gnome-shell 43 headless, gnome-session and its screensaver
# proxy): it chooses mutter's idle monitor, leaves org.freedesktop.ScreenSaver to the proxy, shows
# after a stretch without input, shows again after the next stretch when the show ended without
# input (killed, as by a crash), a key ends the show, and a film's inhibit taken through the proxy
# (which gnome-session keeps) keeps the show away until it is released.
# Usage: gnome_idle_e2e.sh <quillmere>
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

as_gnome_user_exec "$app/quillmere" --idle-after "${wait}s" >"$work/watcher.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_until 30 grep -q 'org.freedesktop.ScreenSaver' "$work/watcher.log" || fail "the watcher did not start: $(cat "$work/watcher.log")"
grep -q 'idle source: org.gnome.Mutter.IdleMonitor' "$work/watcher.log" ||
    fail "the watcher does not choose mutter's idle monitor: $(cat "$work/watcher.log")"
grep -q 'served elsewhere' "$work/watcher.log" ||
    fail "the watcher took org.freedesktop.ScreenSaver from GNOME's proxy: $(cat "$work/watcher.log")"

# The first stretch.
gnome_send move 5 5
started=$SECONDS
wait_until $((wait * 4 + 30)) watcher_show_running || fail "no show after a stretch without input"
echo "the show came $((SECONDS - started)) s after the last input (wait $wait s)"
wait_until 30 gnome_picture_shown || fail "the watcher's show shows no picture"

# Killed without input: the next stretch brings it back.
first=$(watcher_show)
kill -KILL "$first" 2>/dev/null || true
killed=$SECONDS
back() { [ -n "$(watcher_show)" ] && [ "$(watcher_show)" != "$first" ]; }
if wait_until $((wait * 4 + 30)) back; then
    echo "the show came back $((SECONDS - killed)) s after it was killed"
else
    fail "the show did not come back within $((wait * 4 + 30)) s after it ended without input"
fi

# A key ends it.
wait_until 30 gnome_picture_shown || fail "the show that came back shows no picture"
gnome_send key $KEY_ESC
wait_until 20 no_watcher_show || fail "a key did not end the watcher's show"

# A film holds an inhibit through GNOME's proxy: no show for three waits; released, it comes.
mkfifo "$work/holder.fifo"
chmod 644 "$work/holder.fifo"
# The holder runs as the desktop's user, from the test's own folder (the checkout may be closed).
cp "$here/../hosts/inhibit_holder.py" "$work/inhibit_holder.py"
chmod 644 "$work/inhibit_holder.py"
as_gnome_user_exec /usr/bin/python3 "$work/inhibit_holder.py" <"$work/holder.fifo" >"$work/holder.out" 2>&1 &
pids+=("$!")
exec 7>"$work/holder.fifo"
wait_until 20 grep -q '[0-9]' "$work/holder.out" || fail "the film could not inhibit: $(cat "$work/holder.out")"
inhibited() { [ "$(gnome_query inhibited)" = on ]; }
wait_until 20 inhibited || fail "gnome-session does not report the film's inhibit"
gnome_send move -5 -5
held=$SECONDS
while [ $((SECONDS - held)) -lt $((3 * wait)) ]; do
    watcher_show_running && { fail "a show came while a film held an inhibit"; break; }
    sleep 0.5
done
echo release >&7
wait_until 20 grep -q released "$work/holder.out" || fail "the film did not release its inhibit"
released=$SECONDS
if wait_until $((wait * 4 + 30)) watcher_show_running; then
    echo "the show came $((SECONDS - released)) s after the film released its inhibit"
else
    fail "no show after the film released its inhibit"
fi
exec 7>&-
e2e_end
