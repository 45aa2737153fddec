#!/usr/bin/env bash
# Starts COUNT copies of the real program in one mode at the same moment, released together from
# a shared lock: exactly one opens its window and stays; every other one ends with status 0.
# Usage: instance_race_trial.sh PROGRAM LIBRARY MODE [COUNT]
set -euo pipefail
program=$1 library=$2 mode=$3 count=${4:-50}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb
# Copies left over from a failed race are no reason to wait at the end.
before_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}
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
[ "$alive" -eq 1 ] || die "$alive instances running"
timeout 60 xdotool search --sync --onlyvisible --pid "${winner# }" >/dev/null ||
    die "the one left shows no window"
windows=$(xdotool search --onlyvisible --name 'Quillmere' | wc -l)
for pid in "${pids[@]}"; do
    [ "$pid" = "${winner# }" ] && continue
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "a loser ended with status $status"
done
kill -TERM "${winner# }"
wait "${winner# }" || die "the winner ended with status $?"
echo "$windows visible window(s) named Quillmere"
e2e_end
