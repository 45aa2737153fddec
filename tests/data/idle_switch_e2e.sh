#!/usr/bin/env bash
# The idle watcher's on/off switch as the settings dialog uses it (through idle_switch_probe):
# on writes the values file and the autostart entry, whose Exec line GLib's own desktop-entry
# reading turns back into the program's path (one with a space, quotes, "$", "`" and ";" here),
# which GLib's launcher loads and systemd's autostart generator makes a unit of, and starts the
# watcher at once, detached; on with other minutes replaces the running watcher, and the new one
# records itself; off removes the entry and ends the watcher; the values survive in their own file.
# A path those launchers refuse ("%", a backslash) gets no entry and a message saying what to do.
# Off while a watcher is still starting (on a bus slow to answer) ends it. Only the test's own
# copies of the program count.
# Usage: idle_switch_e2e.sh <idle_switch_probe> <quillmere> <slow_bus_proxy.py>
set -euo pipefail
probe=$1
program=$2
proxy=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 640x480x24
export HOME=$work/home DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
folder="$work/my apps/it's \"here\" \$x \`y\`; z"
mkdir -p "$folder"
cp "$program" "$folder/quillmere"
app=$folder/quillmere
entry=$HOME/.config/autostart/quillmere-idle.desktop
values=$HOME/.config/quillmere/idle-watcher.conf

# The live watchers started from this test's own copies of the program (under $work), with the
# minutes they were given: "PID MINUTES" lines. A user's own watcher elsewhere is none of ours.
our_watchers() {
    local p exe
    for p in /proc/[0-9]*; do
        exe=$(readlink "$p/exe" 2>/dev/null) || continue
        case "$exe" in "$work"/*) ;; *) continue ;; esac
        alive "${p#/proc/}" || continue
        tr '\0' '\n' <"$p/cmdline" 2>/dev/null | {
            read -r _ && read -r flag && read -r minutes && [ "$flag" = --idle-after ] &&
                echo "${p#/proc/} $minutes"
        } || true
    done
}
# A failed check leaves no watcher of ours behind.
before_cleanup() {
    local pid
    for pid in $(our_watchers | cut -d' ' -f1); do kill "$pid" 2>/dev/null || true; done
}
watcher_with() { our_watchers | awk -v m="$1" '$2 == m { print $1; exit }'; }
running() { [ -n "$(watcher_with "$1")" ]; }
none_running() { [ -z "$(our_watchers)" ]; }
# The entry as the launchers read it: GLib's launcher loads it; systemd's generator makes a unit.
glib_loads() {
    /usr/bin/python3 -c '
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
sys.exit(0 if Gio.DesktopAppInfo.new_from_filename(sys.argv[1]) else 1)' "$entry"
}
systemd_makes_unit() {
    local units=$work/units
    rm -rf "$units"
    mkdir -p "$units"
    XDG_CONFIG_HOME=$HOME/.config XDG_CONFIG_DIRS=/nonexistent \
        /usr/lib/systemd/user-generators/systemd-xdg-autostart-generator "$units" "$units" "$units" \
        >/dev/null 2>&1
    grep -qs "^ExecStart=.*--idle-after" "$units"/*.service
}
# The entry's Exec line as GLib reads it: the key file's string, "%%" as its launcher expands it,
# then its argument splitting.
exec_line() {
    /usr/bin/python3 - "$entry" <<'PY'
import sys
from gi.repository import GLib
keys = GLib.KeyFile()
keys.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
line = keys.get_string('Desktop Entry', 'Exec').replace('%%', '%')
print('\n'.join(GLib.shell_parse_argv(line)[1]))
PY
}

[ "$("$probe" read)" = "on=0 minutes=10" ] || fail "the defaults are not off, 10 minutes"

# --- On: values, entry, a watcher now -------------------------------------------------------------
"$probe" apply on 5 "$app" || fail "switching on failed"
[ -f "$entry" ] || fail "no autostart entry"
expected=$(printf '%s\n' "$app" --idle-after 5m)
[ "$(exec_line)" = "$expected" ] || fail "the Exec line reads back as: $(exec_line)"
glib_loads || fail "GLib's launcher refuses the entry"
if [ -x /usr/lib/systemd/user-generators/systemd-xdg-autostart-generator ]; then
    systemd_makes_unit || fail "systemd's autostart generator makes no unit of the entry"
fi
grep -qx 'on=true' "$values" && grep -qx 'minutes=5' "$values" || fail "values file: $(cat "$values")"
wait_until 30 running 5m || fail "no watcher was started"
first=$(watcher_with 5m)
[ "$(ps -o ppid= -p "$first" | tr -d ' ')" != "$$" ] || fail "the watcher is the test's own child"
[ "$("$probe" read)" = "on=1 minutes=5" ] || fail "read after on: $("$probe" read)"

# --- On again with other minutes: the watcher is replaced -----------------------------------------
"$probe" apply on 7 "$app" || fail "switching to 7 minutes failed"
wait_until 30 running 7m || fail "no 7-minute watcher"
alive "$first" && fail "the 5-minute watcher still runs"
[ "$(exec_line | tail -n1)" = 7m ] || fail "the entry does not say 7 minutes"
second=$(watcher_with 7m)
pids+=("$second")
# The new watcher records itself in place of the old one: switching off finds it by that record.
recorded() { grep -qx "$1" "$XDG_RUNTIME_DIR"/QUILLMERE_IDLE_*.pid 2>/dev/null; }
wait_until 30 recorded "$second" || fail "the 7-minute watcher never recorded itself"

# --- Off: the entry and the watcher go, the values stay ---------------------------------------------
"$probe" apply off 7 "$app" || fail "switching off failed"
[ ! -e "$entry" ] || fail "the autostart entry is still there"
wait_until 10 none_running || fail "a watcher still runs after off"
[ "$("$probe" read)" = "on=0 minutes=7" ] || fail "read after off: $("$probe" read)"
# Off when already off removes nothing and fails nothing.
"$probe" apply off 7 "$app" || fail "switching off twice failed"

# --- A path the launchers refuse: no entry, and what to do --------------------------------------
for odd in "$work/odd/100%" "$work/odd/back\\slash"; do
    mkdir -p "$odd"
    cp "$program" "$odd/quillmere"
    status=0
    "$probe" apply on 5 "$odd/quillmere" >"$work/odd.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "$odd: switching on did not fail"
    [ ! -e "$entry" ] || fail "$odd: an entry the launchers refuse was written: $(cat "$entry")"
    grep -q '"quillmere" on your PATH' "$work/odd.log" ||
        fail "$odd: the message does not say what to do: $(cat "$work/odd.log")"
    "$probe" apply off 5 "$odd/quillmere" >/dev/null || fail "$odd: switching off failed"
    wait_until 10 none_running || fail "$odd: a watcher still runs after off"
done

# --- Off while the watcher is still starting, on a session bus slow to answer ---------------------
dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/bus.address" >/dev/null 2>&1 &
pids+=("$!")
wait_until 30 test -s "$work/bus.address" || fail "no private bus"
/usr/bin/python3 "$proxy" "$work/slow-bus" "$work/bus" 2 >"$work/slow.address" &
pids+=("$!")
wait_until 30 test -s "$work/slow.address" || fail "no slow bus"
export DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/slow.address")
XDG_RUNTIME_DIR=$work/starting-runtime # no claim of the watchers above in it
mkdir -m 700 "$XDG_RUNTIME_DIR"
claimed() { compgen -G "$XDG_RUNTIME_DIR/QUILLMERE_IDLE_*.lock" >/dev/null; }
"$probe" apply on 5 "$app" || fail "switching on behind the slow bus failed"
wait_until 30 claimed || fail "the watcher did not claim the session"
running 5m || fail "no watcher is starting"
"$probe" apply off 5 "$app" || fail "switching off a starting watcher failed"
wait_until 10 none_running || fail "a watcher still runs after off during its start"
e2e_end
