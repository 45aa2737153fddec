#!/usr/bin/env bash
# The idle watcher's on/off switch as the settings dialog uses it (through idle_switch_probe):
# on writes the values file and the autostart entry, whose Exec line GLib's own desktop-entry
# reading turns back into the program's path (one with a space, a quote and a backslash here), and
# starts the watcher at once, detached; on with other minutes replaces the running watcher; off
# removes the entry and ends the watcher; the values survive in their own file.
# Usage: idle_switch_e2e.sh <idle_switch_probe> <quillmere>
set -euo pipefail
probe=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 640x480x24
export HOME=$work/home DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
folder="$work/my apps/it's \"here\" \\ 100%"
mkdir -p "$folder"
cp "$program" "$folder/quillmere"
app=$folder/quillmere
entry=$HOME/.config/autostart/quillmere-idle.desktop
values=$HOME/.config/quillmere/idle-watcher.conf

# A process that has ended, even one left unreaped (where the container's first process reaps
# nothing), is not alive.
alive() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]; }
watcher_with() { pgrep -f -- "--idle-after $1\$" 2>/dev/null | head -n1; }
running() { [ -n "$(watcher_with "$1")" ]; }
none_running() { [ -z "$(pgrep -f -- '--idle-after [0-9]+m$' 2>/dev/null)" ]; }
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

# --- Off: the entry and the watcher go, the values stay ---------------------------------------------
"$probe" apply off 7 "$app" || fail "switching off failed"
[ ! -e "$entry" ] || fail "the autostart entry is still there"
wait_until 10 none_running || fail "a watcher still runs after off"
[ "$("$probe" read)" = "on=0 minutes=7" ] || fail "read after off: $("$probe" read)"
# Off when already off removes nothing and fails nothing.
"$probe" apply off 7 "$app" || fail "switching off twice failed"
e2e_end
