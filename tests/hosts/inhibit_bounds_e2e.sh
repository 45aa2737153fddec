#!/usr/bin/env bash
# Programs that misuse the idle watcher's org.freedesktop.ScreenSaver: reasons of megabytes grow
# the watcher only for the moment of the call and the memory goes back; hundreds of large
# inhibits released leave nothing held; one connection's loop of inhibits is refused past the
# bound with LimitsExceeded; UnInhibit of another's cookie or of none answers InvalidArgs, and the
# other's inhibit stays.
# Usage: inhibit_bounds_e2e.sh <quillmere> <inhibit_flood.py>
set -euo pipefail
if [ -z "${INHIBIT_E2E_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env INHIBIT_E2E_PRIVATE_BUS=1 bash "$0" "$@"
fi
program=$1
flood=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 640x480x24
make_app "$program"
"$app" --idle-after 30m >"$work/watcher.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_until 60 logged 'org.freedesktop.ScreenSaver' "$work/watcher.log" || fail "no watcher"
logged "serving org.freedesktop.ScreenSaver" "$work/watcher.log" ||
    fail "the watcher does not serve: $(cat "$work/watcher.log")"
rss_mb() { echo $(($(awk '/^VmRSS/ { print $2 }' "/proc/$watcher/status") / 1024)); }
below() { [ "$(rss_mb)" -lt "$1" ]; }
base=$(rss_mb)
echo "watcher at start: $base MB"

# --- 25 inhibits with an 8 MB name and an 8 MB reason each; the caller leaves ----------------------
mkfifo "$work/huge.in"
/usr/bin/python3 "$flood" huge 25 8 <"$work/huge.in" >"$work/huge.out" 2>&1 &
huge=$!
pids+=("$huge")
exec {huge_fd}>"$work/huge.in"
wait_until 240 logged "held 25" "$work/huge.out" || fail "the huge inhibits: $(cat "$work/huge.out")"
echo "holding 25 huge inhibits: $(rss_mb) MB"
wait_until 30 below $((base + 60)) || fail "25 huge inhibits held keep $(rss_mb) MB (at start $base MB)"
exec {huge_fd}>&-
wait "$huge" || true
wait_until 30 below $((base + 30)) || fail "after the caller left: $(rss_mb) MB (at start $base MB)"

# --- 200 inhibits with 200 kB texts, each released --------------------------------------------------
/usr/bin/python3 "$flood" many 200 200 >"$work/many.out" 2>&1 || fail "many: $(cat "$work/many.out")"
logged "released 200" "$work/many.out" || fail "many: $(cat "$work/many.out")"
echo "after 200 large inhibits released: $(rss_mb) MB"
wait_until 30 below $((base + 30)) || fail "after 200 released: $(rss_mb) MB (at start $base MB)"

# --- One connection in a loop: refused past the bound; its cookies are its own --------------------
mkfifo "$work/bound.in"
/usr/bin/python3 "$flood" bound 80 <"$work/bound.in" >"$work/bound.out" 2>&1 &
bound=$!
pids+=("$bound")
exec {bound_fd}>"$work/bound.in"
wait_until 60 logged "refused" "$work/bound.out" || fail "bound: $(cat "$work/bound.out")"
logged "refused 16 of 80" "$work/bound.out" ||
    fail "not 64 inhibits and 16 refusals: $(tail -n1 "$work/bound.out")"
theirs=$(awk '/^cookie/ { print $2; exit }' "$work/bound.out")
/usr/bin/python3 "$flood" foreign "$theirs" >"$work/foreign.out" 2>&1 || fail "foreign: $(cat "$work/foreign.out")"
[ "$(sed -n 1p "$work/foreign.out")" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    fail "UnInhibit of another's cookie answered: $(sed -n 1p "$work/foreign.out")"
[ "$(sed -n 2p "$work/foreign.out")" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    fail "UnInhibit of no cookie answered: $(sed -n 2p "$work/foreign.out")"
exec {bound_fd}>&-
wait "$bound" || true
kill -0 "$watcher" || fail "the watcher ended"
e2e_end
