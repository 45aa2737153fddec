#!/bin/bash
# "Keep the library up to date" without the dialog, under Xvfb: `--update-library` builds the
# photo folders into the library, carries the ticks into the settings file and keeps its report;
# the idle watcher starts it beside a show, and the new photo is in the library while the show
# runs; with nothing changed nothing is written. The switch off, it does nothing.
# Usage: library_update_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"

WATCHER=
REPORT=
# Ends the watcher the scene started; a failure shows the update's report too.
before_cleanup() {
    [ -n "$WATCHER" ] && kill "$WATCHER" 2>/dev/null && wait "$WATCHER" 2>/dev/null
    [ "$failures" -eq 0 ] || [ ! -f "$REPORT" ] || sed 's/^/  report: /' "$REPORT"
}

# The library's picture count: its third word, little-endian.
library_count() { od -An -tu4 -j8 -N4 "$WORK/app/quillmere.cfl" | tr -d ' '; }

# No update started by the watcher (this copy of the program) runs any more.
no_detached_update() { ! pgrep -x -f "$WORK/app/quillmere --update-library" >/dev/null; }

# wait_for_report TEXT: the report's first line becomes TEXT within a minute.
wait_for_report() {
    for _ in $(seq 600); do
        [ "$(head -n1 "$REPORT" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
start_session || die "no X server"
REPORT="$XDG_DATA_HOME/quillmere/idle-update-report"
make_library 800x600 || die "cannot make the library"
PHOTOS="$WORK/photos"
mkdir -p "$PHOTOS" "$XDG_CONFIG_HOME/quillmere"
for colour in red green blue; do
    /usr/bin/convert -size 640x480 "xc:$colour" "$PHOTOS/$colour.jpg" || die "convert"
done
echo "$PHOTOS" >"$XDG_CONFIG_HOME/quillmere/photo-folders"

# Off: nothing is done.
before=$(md5sum <"$WORK/app/quillmere.cfl")
"$WORK/app/quillmere" --update-library || die "status $? while off"
[ "$(md5sum <"$WORK/app/quillmere.cfl")" = "$before" ] || die "the library changed while off"
[ ! -e "$REPORT" ] || die "a report while off"

printf 'keep-up-to-date=true\nover-1000=spread\n' >"$XDG_CONFIG_HOME/quillmere/library-updates"
"$WORK/app/quillmere" --update-library || die "status $?"
wait_for_report "Built 3 pictures." || die "no report of the first update"
[ "$(library_count)" = 3 ] || die "the library holds $(library_count) pictures, not 3"
# The settings file: 60 bytes of values, then one flag per picture, all ticked.
[ "$(stat -c %s "$WORK/app/quillmere.cfx")" = 63 ] || die "the settings file has no 3 flags"

# The watcher starts the update beside its show.
/usr/bin/convert -size 640x480 xc:yellow "$PHOTOS/yellow.jpg" || die "convert"
"$WORK/app/quillmere" --idle-after 1s >"$WORK/watcher.log" 2>&1 &
WATCHER=$!
wait_for_report "Built 4 pictures." || die "the watcher's update did not run"
grep -qx "3 pictures taken as fitted before, 1 fitted now." "$REPORT" ||
    die "the update fitted more than what changed"
[ "$(library_count)" = 4 ] || die "the library holds $(library_count) pictures, not 4"
kill "$WATCHER" && wait "$WATCHER" 2>/dev/null
WATCHER=
# The watcher's update is a detached process that holds the update's claim until it has ended, a
# while after its report: an update started before then gives way to it and does nothing.
wait_until 60 no_detached_update || die "the watcher's update did not end"

# Nothing changed: nothing written.
before=$(md5sum <"$WORK/app/quillmere.cfl")
"$WORK/app/quillmere" --update-library || die "status $?"
wait_for_report "Up to date: 4 pictures, none changed." || die "no up-to-date report"
[ "$(md5sum <"$WORK/app/quillmere.cfl")" = "$before" ] || die "an unchanged library was written"
echo "library updates: built, carried the ticks, updated beside a show, left alone unchanged"
e2e_end
