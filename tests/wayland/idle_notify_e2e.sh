#!/usr/bin/env bash
# The idle watcher on a compositor's word, with a stand-in compositor (no Debian 12 compositor
# offers ext-idle-notify-v1) that offers a seat and both idle interfaces and says idleness only
# when told: the watcher takes ext-idle-notify-v1 over org_kde_kwin_idle, asks for its wait in
# milliseconds, starts no show until the compositor says idle and then one at once, counts the next
# stretch from simulated activity even while the compositor still says idle, and ends when the
# compositor goes. With org_kde_kwin_idle alone it takes that. The shows run on Qt's offscreen
# platform (the stand-in has no surfaces), as the user's own platform choice.
# Usage: idle_notify_e2e.sh <quillmere> <idle_compositor>
set -euo pipefail
if [ -z "${IDLE_E2E_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env IDLE_E2E_PRIVATE_BUS=1 bash "$0" "$@"
fi
program=$1
compositor=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
mkdir -p "$work/app" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/app/quillmere"
app=$work/app/quillmere
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
write_show_files "$work/app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"

wait=3   # the watcher's DURATION, in seconds
margin=5 # how late after it the show may come on a busy machine

# start_compositor <name> <interfaces...>: the stand-in, fed through descriptor $compositor_fd.
start_compositor() {
    local name=$1
    shift
    mkfifo "$work/$name.in"
    XDG_RUNTIME_DIR=$work/runtime "$compositor" "$@" <"$work/$name.in" >"$work/$name.out" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    exec {compositor_fd}>"$work/$name.in"
    wait_until 30 logged listening "$work/$name.out" || fail "the stand-in did not start"
    socket=$(awk '/^listening/ { print $2 }' "$work/$name.out")
}
# start_watcher <log>: the watcher on the stand-in, in a Wayland session with no X display.
start_watcher() {
    env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" \
        QT_QPA_PLATFORM=offscreen "$app" --idle-after "${wait}s" >"$1" 2>&1 &
    watcher=$!
    pids+=("$watcher")
    wait_until 30 logged 'org.freedesktop.ScreenSaver' "$1" || fail "the watcher did not start: $(cat "$1")"
}
# expect_source <watcher log> <compositor name> <interface> <ext|kde>: the start line names the
# interface, and the watcher asked the stand-in for one notification through it, after the wait.
expect_source() {
    logged "idle source: the Wayland compositor's $3" "$work/$1.log" ||
        fail "the start line does not name $3: $(cat "$work/$1.log")"
    wait_until 30 logged "notification" "$work/$2.out" || fail "the watcher asked $2 for nothing"
    [ "$(grep notification "$work/$2.out")" = "notification $4 $((wait * 1000))" ] ||
        fail "the watcher asked $2 for: $(grep notification "$work/$2.out")"
}
show_appeared() { :; }
simulate_activity() {
    gdbus call --session -d org.freedesktop.ScreenSaver -o /org/freedesktop/ScreenSaver \
        -m org.freedesktop.ScreenSaver.SimulateUserActivity >/dev/null
}

# --- Both interfaces: the standard one, asked for the wait ----------------------------------------
start_compositor both ext kde
start_watcher "$work/watcher.log"
expect_source watcher both ext-idle-notify-v1 ext

# --- Only the compositor's word starts a show; then at once, a whole wait having passed ----------
stay_away_for $((2 * wait)) || fail "a show came before the compositor said idle"
echo idle >&"$compositor_fd"
told=$(now)
wait_until $((margin + 30)) watcher_show_running || fail "no show after the compositor said idle"
took=$(elapsed_since "$told")
within "$took" 0 $((margin * 1000)) || fail "the show came ${took} ms after the compositor said idle"

# --- Simulated activity ends it and the next stretch counts from then, though the compositor says
# idle at once ------------------------------------------------------------------------------------
show=$(watcher_show)
simulate_activity
active=$(now)
wait_for_exit "$show" 15 || fail "simulated activity did not end the show"
echo resume >&"$compositor_fd"
echo idle >&"$compositor_fd"
expect_show_after "$active" "after simulated activity"

# --- The compositor going away ends the watcher and its show --------------------------------------
show=$(watcher_show)
kill "$compositor_pid"
wait_for_exit "$watcher" 30 || fail "the watcher outlived its compositor"
status=0
wait "$watcher" || status=$?
[ "$status" -eq 0 ] || fail "the watcher ended with $status when its compositor went"
[ -z "$show" ] || wait_for_exit "$show" 15 || fail "the show outlived its watcher"

# --- KDE's interface alone -------------------------------------------------------------------------
start_compositor kde kde
start_watcher "$work/watcher2.log"
expect_source watcher2 kde org_kde_kwin_idle kde
kill -TERM "$watcher"
wait_for_exit "$watcher" 15 || fail "the watcher did not end on SIGTERM"
e2e_end
