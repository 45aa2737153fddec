#!/usr/bin/env bash
# Starts COUNT copies of the real program in one mode at the same moment, released together from
# a shared lock: exactly one opens its window and stays; every other one ends with status 0.
# Usage: instance_race_trial.sh PROGRAM LIBRARY MODE [COUNT]
set -euo pipefail
program=$1 library=$2 mode=$3 count=${4:-50}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
start_xvfb
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/quillmere"
cp "$library" "$work/quillmere.cfl"

# The gate: every copy waits on a shared lock that this script holds, and all go when it lets go.
: > "$work/gate"
exec 4<"$work/gate"
flock -x 4
for i in $(seq 1 "$count"); do
    (exec 4<&-; touch "$work/ready.$i"; flock -s "$work/gate" true; exec "$work/quillmere" "$mode") \
        >/dev/null 2>&1 &
    pids+=($!)
done
for _ in $(seq 1 600); do
    [ "$(find "$work" -name 'ready.*' | wc -l)" -ge "$count" ] && break
    sleep 0.1
done
flock -u 4

# Wait (generously: 50 Qt start-ups on a busy machine) until all but one have ended.
alive=$count
for _ in $(seq 1 3000); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -le 1 ] && break
    sleep 0.1
done
winner=""
for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && winner="$winner $pid"; done
echo "$mode: $count started, still running: ${winner:-none}"
[ "$alive" -eq 1 ] || { echo "FAIL: $alive instances running" >&2; exit 1; }
timeout 60 xdotool search --sync --onlyvisible --pid "${winner# }" >/dev/null ||
    { echo "FAIL: the one left shows no window" >&2; exit 1; }
windows=$(xdotool search --onlyvisible --name 'Quillmere' | wc -l)
failures=0
for pid in "${pids[@]}"; do
    [ "$pid" = "${winner# }" ] && continue
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: a loser ended with status $status" >&2; failures=$((failures + 1)); }
done
kill -TERM "${winner# }"
wait "${winner# }" || { echo "FAIL: the winner ended with status $?" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "PASS ($windows visible window(s) named Quillmere)"
