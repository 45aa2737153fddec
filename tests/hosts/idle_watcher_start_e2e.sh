#!/usr/bin/env bash
# The idle watcher's start on a session that is slow to answer, as at a login on a busy machine:
# an X display that comes up only after the watcher started is waited for; one that never comes
# is named when the watcher gives up; a bus that answers the request for
# org.freedesktop.ScreenSaver later than a client's usual 25 s wait still gives the watcher the
# name (never "served elsewhere" from a timeout), while a name another program owns is said to be
# served by that program; and starts pinned to two cores loaded with eight busy workers each serve.
# Usage: idle_watcher_start_e2e.sh <quillmere> <slow_bus_proxy.py>
set -euo pipefail
program=$1
proxy=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 640x480x24
make_app "$program"
started() { grep -q 'org.freedesktop.ScreenSaver' "$1"; }

# A private bus of the test's own, and the slow proxies in front of it.
dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/bus.address" >/dev/null 2>&1 &
pids+=("$!")
wait_until 30 test -s "$work/bus.address" || fail "no private bus"
real_bus=unix:path=$work/bus
start_proxy() { # start_proxy NAME DELAY [HOLD]: its address in $proxy_address
    /usr/bin/python3 "$proxy" "$work/$1" "$work/bus" "${@:2}" >"$work/$1.address" &
    pids+=("$!")
    wait_until 30 test -s "$work/$1.address" || fail "proxy $1 did not start"
    proxy_address=$(head -n1 "$work/$1.address")
}
owner_of() { # owner_of NAME: the unique name owning NAME on the private bus, or nothing
    DBUS_SESSION_BUS_ADDRESS=$real_bus gdbus call --session -d org.freedesktop.DBus \
        -o /org/freedesktop/DBus -m org.freedesktop.DBus.GetNameOwner "$1" 2>/dev/null |
        sed -n "s/^('\(.*\)',)$/\1/p"
}
# start_watcher LOG [ENV...]: a watcher in the background with its own runtime folder; $watcher.
start_watcher() {
    local log=$1
    shift
    mkdir -p "$log.runtime"
    chmod 700 "$log.runtime"
    env XDG_RUNTIME_DIR="$log.runtime" "$@" "$app" --idle-after 5m >"$log" 2>&1 &
    watcher=$!
    pids+=("$watcher")
}
# end_watcher PID: SIGTERM, and a bounded wait for the end (a watcher that does not end is a
# failure, then killed: a plain wait would hold the script until ctest's time-out, saying nothing).
end_watcher() {
    kill "$1" 2>/dev/null || true
    wait_for_exit "$1" 30 || { fail "watcher $1 did not end on SIGTERM"; kill -KILL "$1" 2>/dev/null || true; }
    wait "$1" 2>/dev/null || true
}

# --- The display comes up 3 s after the watcher; another one never does ---------------------------
# Both numbers are reserved (xvfb-lib.sh): the late one is free while the watcher waits, and
# another test's server (one that asks for authorisation, say) would take it in those seconds; the
# one that never comes must never be another test's server either.
stop_xvfb
reserve_display
display=$RESERVED_DISPLAY
reserve_display
never_display=$RESERVED_DISPLAY
start_watcher "$work/late.log" DBUS_SESSION_BUS_ADDRESS="$real_bus" DISPLAY="$display"
late=$watcher
start_watcher "$work/never.log" DBUS_SESSION_BUS_ADDRESS="$real_bus" DISPLAY="$never_display"
never=$watcher
sleep 3 # the display's late start is the fixture itself, not a wait for a state
release_display "$display"
Xvfb "$display" -nolisten tcp -noreset >/dev/null 2>&1 &
late_server=$!
pids+=("$late_server")
wait_until 60 started "$work/late.log" || fail "no start on the late display: $(cat "$work/late.log")"
logged "serving org.freedesktop.ScreenSaver" "$work/late.log" ||
    fail "the late display's watcher does not serve: $(cat "$work/late.log")"
end_watcher "$late"
export DISPLAY=$display
wait_until 60 xdpyinfo_quiet || fail "the late display did not answer"
# The server that answers is this script's own, not one that took the number first.
[ "$(tr -d ' ' <"/tmp/.X${display#:}-lock" 2>/dev/null)" = "$late_server" ] ||
    fail "the late display $display is not this script's server"
wait_for_exit "$never" 60 || {
    fail "the watcher on a display that never came did not give up: $(cat "$work/never.log")"
    kill -KILL "$never" 2>/dev/null || true
}
status=0
wait "$never" || status=$?
[ "$status" -eq 1 ] || fail "giving up ended with $status"
[ "$(wc -l <"$work/never.log")" -eq 1 ] && logged "the X display \"$never_display\" did not open" "$work/never.log" &&
    logged "attempts in 30 s" "$work/never.log" ||
    fail "giving up did not name the display and the attempts: $(cat "$work/never.log")"

# --- The bus answers the name's request after 27 s: ours all the same --------------------------------
start_proxy held 0.2 27
start_watcher "$work/held.log" DBUS_SESSION_BUS_ADDRESS="$proxy_address"
wait_until 90 started "$work/held.log" || fail "no start behind the held bus: $(cat "$work/held.log")"
logged "serving org.freedesktop.ScreenSaver" "$work/held.log" ||
    fail "a late answer was taken for another owner: $(cat "$work/held.log")"
[ -n "$(owner_of org.freedesktop.ScreenSaver)" ] || fail "nobody owns the name after the start"
end_watcher "$watcher"
name_free() { [ -z "$(owner_of org.freedesktop.ScreenSaver)" ]; }
wait_until 30 name_free || fail "the name outlived its watcher"

# --- Another program owns the name: said so, with its bus name ------------------------------------
DBUS_SESSION_BUS_ADDRESS=$real_bus /usr/bin/python3 -c '
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.ScreenSaver", Gio.BusNameOwnerFlags.NONE,
                               lambda *a: print("owned", flush=True), None)
GLib.MainLoop().run()' >"$work/other.log" 2>&1 &
other=$!
pids+=("$other")
wait_until 30 logged owned "$work/other.log" || fail "the other program did not take the name"
owner=$(owner_of org.freedesktop.ScreenSaver)
start_proxy slow 0.5
slow=$proxy_address
start_watcher "$work/elsewhere.log" DBUS_SESSION_BUS_ADDRESS="$slow"
wait_until 60 started "$work/elsewhere.log" || fail "no start beside the other owner"
logged "served elsewhere (by $owner)" "$work/elsewhere.log" ||
    fail "the other owner $owner is not named: $(cat "$work/elsewhere.log")"
end_watcher "$watcher"
end_watcher "$other"

# --- Two cores, eight busy workers on them, a slow bus: every start serves ------------------------
stress-ng --cpu 8 --taskset 0,1 --timeout 300s >/dev/null 2>&1 &
load=$!
pids+=("$load")
for i in 1 2 3 4; do
    start_watcher "$work/loaded$i.log" DBUS_SESSION_BUS_ADDRESS="$slow" taskset -c 0,1
    # A start that says nothing within the bound would say nothing the next times either.
    wait_until 90 started "$work/loaded$i.log" ||
        { fail "loaded start $i said nothing"; end_watcher "$watcher"; break; }
    logged "serving org.freedesktop.ScreenSaver" "$work/loaded$i.log" ||
        fail "loaded start $i: $(cat "$work/loaded$i.log")"
    end_watcher "$watcher"
done
kill "$load" 2>/dev/null || true
e2e_end
