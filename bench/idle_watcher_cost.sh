#!/usr/bin/env bash
# What the idle watcher costs while it waits, and whether its memory stays flat over many shows.
# - CPU: the watcher (X11 idle source, serving org.freedesktop.ScreenSaver on a private session bus)
#   over <idle seconds> (default 600) with no input and a wait far beyond the run, from its
#   /proc/<pid>/stat, as a share of one core, against the budget of 0.1 %. The side-by-side
#   reference is the same watcher's first <idle seconds>/10 after its start, so a machine that
#   slows everything shows in both.
# - Memory: the watcher on a stand-in for GNOME's idle monitor that always reports idleness, with a
#   one-second wait and no X display, so every show ends at once (the program says it has no
#   display): its resident size after 20 shows against after <shows> (default 200), against a
#   budget of 1 MB of growth.
# Usage: idle_watcher_cost.sh <quillmere> [idle seconds] [shows]. Prints TABLE lines; exits 1 when
# a budget is exceeded.
set -euo pipefail
if [ -z "${IDLE_BENCH_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env IDLE_BENCH_PRIVATE_BUS=1 bash "$0" "$@"
fi
program=$1
idle_seconds=${2:-600}
shows=${3:-200}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
e2e_begin
start_xvfb 800x600x24
mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"
app=$work/app/quillmere

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
over_budget=0

# --- CPU while waiting ----------------------------------------------------------------------------
"$app" --idle-after 24h >"$work/watcher.log" 2>&1 & watcher=$!
pids+=("$watcher")
wait_until 30 grep -q 'org.freedesktop.ScreenSaver' "$work/watcher.log" || { echo "no watcher"; exit 1; }
hertz=$(getconf CLK_TCK)
first=$((idle_seconds / 10))
start=$(cpu_ticks "$watcher")
sleep "$first"
early=$(cpu_ticks "$watcher")
sleep $((idle_seconds - first))
late=$(cpu_ticks "$watcher")
kill "$watcher"
python3 - "$hertz" "$first" "$((early - start))" "$((idle_seconds - first))" "$((late - early))" <<'PY' || over_budget=1
import sys
hertz, first, first_ticks, rest, rest_ticks = map(int, sys.argv[1:])
reference = 100.0 * first_ticks / hertz / first
ours = 100.0 * rest_ticks / hertz / rest
print(f"idle watcher CPU: {ours:.4f} % of a core over {rest} s "
      f"({rest_ticks} ticks of 1/{hertz} s); first {first} s: {reference:.4f} %")
print(f"TABLE|idle watcher CPU while waiting, % of a core|{ours:.4f}|{reference:.4f}|budget 0.1")
sys.exit(0 if ours <= 0.1 else 1)
PY

# --- Memory over many shows ----------------------------------------------------------------------
activity=$work/activity
touch -d '2000-01-01' "$activity"
/usr/bin/python3 "$here/../tests/hosts/mutter_idle_standin.py" "$activity" >"$work/standin.log" 2>&1 &
pids+=("$!")
wait_until 30 grep -q ready "$work/standin.log" || { echo "no stand-in"; exit 1; }
env -u DISPLAY "$app" --idle-after 1s >"$work/shows.log" 2>&1 & watcher=$!
pids+=("$watcher")
looks() { [ -f "$activity.calls" ] && wc -l <"$activity.calls" || echo 0; }
at_least() { [ "$(looks)" -ge "$1" ]; }
wait_until 120 at_least 20 || { echo "the watcher did not start its shows"; exit 1; }
after20=$(resident_kb "$watcher")
wait_until $((shows * 5)) at_least "$shows" || { echo "fewer than $shows shows"; exit 1; }
after_all=$(resident_kb "$watcher")
started=$(grep -c 'no X display' "$work/shows.log" || true)
kill "$watcher"
growth=$((after_all - after20))
echo "idle watcher memory: ${after20} kB after 20 shows, ${after_all} kB after $(looks) ($started shows reported no display)"
echo "TABLE|idle watcher resident growth from 20 to $shows shows, kB|$growth|0|budget 1024"
[ "$growth" -le 1024 ] || over_budget=1
exit "$over_budget"
