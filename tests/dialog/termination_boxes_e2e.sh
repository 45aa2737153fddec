#!/bin/bash
# SIGTERM, SIGINT and SIGHUP end the real settings dialog under Xvfb also while one of its boxes is
# up, as they do without one: the "at least one image" box at Close and before a preview, and the
# box of a save that failed. The program ends with status 0, the first image ticked and saved (no
# preview first), and the text of the box nobody read, a failed save's included, on standard error.
# Usage: termination_boxes_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"

start_session || die "no X server"
make_library 64x48 64x48 64x48 || die "cannot make the library"
SETTINGS=$WORK/app/quillmere.cfx

little_endian() { printf '%08x' "$@" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g'; }
# settings_with FLAGS: the file with the nine defaults and the three image flags given (hex bytes).
settings_with() {
    local today hex
    today=$(($(date -u -d "$(date -u +%F)" +%s) / 86400 + 25569))
    hex="$(little_endian 1 0 10 1 1 0 0 1 1 1 1 3)$1$(little_endian "$today" 0 "$today")"
    rm -rf "$SETTINGS"
    # shellcheck disable=SC2059,SC2001 # the format is the file's bytes as escapes, made here
    printf "$(echo "$hex" | sed 's/../\\x&/g')" >"$SETTINGS"
}
flags_saved() { od -An -v -tx1 -j48 -N3 "$SETTINGS" | tr -d ' \n'; }

# The box: a window titled with the application title alone.
box_up() { visible_window '^Quillmere$' >/dev/null; }

# signal_case NAME SIGNAL BUTTON(close|preview) SETUP(all-off|unsaveable) EXPECT-ON-STDERR
signal_case() {
    local name=$1 signal=$2 button=$3 setup=$4 said=$5 status
    if [ "$setup" = all-off ]; then settings_with 000000; else settings_with 010101; fi
    if ! start_dialog; then
        fail "$name: the dialog did not open"
        return
    fi
    # A folder where the file goes: every save fails.
    [ "$setup" = unsaveable ] && rm -f "$SETTINGS" && mkdir "$SETTINGS"
    if [ "$button" = close ]; then
        click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
    else
        click_at $((WIN_X + 100)) $((WIN_Y + 222 + 12))
    fi
    if ! wait_until 30 box_up; then
        fail "$name: no box came"
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=
        return
    fi
    settled "$(visible_window '^Quillmere$')" || true
    kill "-$signal" "$APP_PID"
    if ! wait_for_exit "$APP_PID" 30; then
        fail "$name: SIG$signal did not end the program while the box was up"
        kill -KILL "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=
        return
    fi
    wait "$APP_PID" && status=0 || status=$?
    APP_PID=
    [ "$status" -eq 0 ] || fail "$name: ended with status $status"
    if [ "$setup" = all-off ]; then
        [ "$(flags_saved)" = 010000 ] || fail "$name: flags saved $(flags_saved), expected 010000"
    fi
    grep -q "$said" "$WORK/app.log" || fail "$name: standard error did not say '$said': $(cat "$WORK/app.log")"
    echo "$name: ended with status $status; said: $(tr '\n' ' ' <"$WORK/app.log")"
}

signal_case "SIGTERM over the at-least-one box at Close" TERM close all-off "At least one image"
signal_case "SIGINT over the at-least-one box before a preview" INT preview all-off "At least one image"
signal_case "SIGHUP over a failed save's box at Close" HUP close unsaveable "quillmere.cfx"
signal_case "SIGTERM over a failed save's box before a preview" TERM preview unsaveable "quillmere.cfx"

echo "termination over the dialog's boxes: 4 cases"
e2e_end
