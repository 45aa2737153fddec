#!/usr/bin/env bash
# What the idle watcher costs while it waits, and whether its memory stays flat over many shows.
# - CPU: the watcher (X11 idle source, serving org.freedesktop.ScreenSaver on a private session bus)
#   over <idle seconds> (default 600) with no input and a wait far beyond the run, from its
#   /proc/<pid>/stat, as a share of one core, against the budget of 0.1 %. The side-by-side
#   reference is the same watcher's first <idle seconds>/10 after its start, so a machine that
#   slows everything shows in both.
# - CPU in a Wayland session: the same, with the watcher on the compositor's org_kde_kwin_idle
#   under a private headless sway (the Wayland tests' compositor; it needs root, to run sway as an
#   unprivileged user), serving org.freedesktop.ScreenSaver on that user's own bus.
# - Memory: the watcher on a stand-in for GNOME's idle monitor that always reports idleness, with a
#   one-second wait and no X display, so every show ends at once (the program says it has no
#   display): its resident size after 20 shows against after <shows> (default 200), against a
#   budget of 1 MB of growth.
# Usage: idle_watcher_cost.sh <quillmere> [idle seconds] [shows] [parts]; parts is any of "x11",
# "wayland" and "memory" (default all three), separated by spaces. Prints TABLE lines; exits 1 when
# a budget is exceeded.
set -euo pipefail
if [ -z "${IDLE_BENCH_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env IDLE_BENCH_PRIVATE_BUS=1 bash "$0" "$@"
fi
program=$1
idle_seconds=${2:-600}
shows=${3:-200}
parts=${4:-x11 wayland memory}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
source "$here/../tests/wayland/sway-lib.sh"
e2e_begin
before_cleanup() { stop_sway; }
start_xvfb 800x600x24
mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"
app=$work/app/quillmere

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
over_budget=0

part() { [[ " $parts " == *" $1 "* ]]; }

# waiting_cpu <label> <pid>: the process's CPU over the idle seconds, its first tenth the
# reference; a TABLE line, and over_budget set past 0.1 % of a core.
waiting_cpu() {
    local label=$1 pid=$2 hertz first start early late
    hertz=$(getconf CLK_TCK)
    first=$((idle_seconds / 10))
    start=$(cpu_ticks "$pid")
    sleep "$first"
    early=$(cpu_ticks "$pid")
    sleep $((idle_seconds - first))
    late=$(cpu_ticks "$pid")
    python3 - "$label" "$hertz" "$first" "$((early - start))" "$((idle_seconds - first))" \
        "$((late - early))" <<'PY' || over_budget=1
import sys
label = sys.argv[1]
hertz, first, first_ticks, rest, rest_ticks = map(int, sys.argv[2:])
reference = 100.0 * first_ticks / hertz / first
ours = 100.0 * rest_ticks / hertz / rest
print(f"{label}: {ours:.4f} % of a core over {rest} s "
      f"({rest_ticks} ticks of 1/{hertz} s); first {first} s: {reference:.4f} %")
print(f"TABLE|{label}, % of a core|{ours:.4f}|{reference:.4f}|budget 0.1")
sys.exit(0 if ours <= 0.1 else 1)
PY
}

# --- CPU while waiting ----------------------------------------------------------------------------
if part x11; then
    "$app" --idle-after 24h >"$work/watcher.log" 2>&1 & watcher=$!
    pids+=("$watcher")
    wait_until 30 grep -q 'org.freedesktop.ScreenSaver' "$work/watcher.log" || { echo "no watcher"; exit 1; }
    waiting_cpu "idle watcher CPU while waiting" "$watcher"
    kill "$watcher"
fi

# --- CPU while waiting in a Wayland session -------------------------------------------------------
if part wayland; then
    start_sway "$work" || { echo "no compositor"; exit 1; }
    chmod 755 "$work/app"
    as_sway_user dbus-daemon --session --nofork --print-address >"$work/user-bus" 2>/dev/null &
    pids+=("$!")
    wait_until 30 test -s "$work/user-bus" || { echo "no session bus for the compositor's user"; exit 1; }
    as_sway_user env DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/user-bus")" "$app" \
        --idle-after 24h >"$work/wayland-watcher.log" 2>&1 &
    pids+=("$!")
    wait_until 30 grep -qs 'org.freedesktop.ScreenSaver' "$work/wayland-watcher.log" || { echo "no watcher"; exit 1; }
    grep -q org_kde_kwin_idle "$work/wayland-watcher.log" || { cat "$work/wayland-watcher.log"; exit 1; }
    watcher=$(pgrep -u "$SWAY_USER" -f -- "$app --idle-after" | head -n1)
    waiting_cpu "idle watcher CPU while waiting under sway (org_kde_kwin_idle)" "$watcher"
    stop_sway
fi

# --- Memory over many shows ----------------------------------------------------------------------
part memory || exit "$over_budget"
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
