#!/usr/bin/env bash
# An error box over the full-screen slideshow (its first picture cannot be decoded) keeps none of
# the show's exit inputs from ending it: a key (to the box or to the show), a click beside the box
# or on it, and movement beside it or over it end the show, and the box with it, as the settings
# ask; Alt+F4 always does. Inputs the settings do not ask for leave both up, and the box's own OK
# still only closes the box. A start-up error box (a damaged library: no show behind it) ends on
# the same inputs, and the program with it.
# Usage: error_box_exits_e2e.sh <quillmere>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb
make_app "$program"
: >"$work/broken.jpg" # an empty entry: never a picture
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' "$work/red.jpg"

# The box: a window titled like the show but smaller than the screen.
box_window() {
    local id geometry
    for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | grep 'Geometry:') || continue
        [[ "$geometry" == *1024x768* ]] || { echo "$id"; return 0; }
    done
    return 1
}
box_is_up() { box_window >/dev/null; }
# The screen position <dx> <dy> from the box's top-left corner.
in_box() {
    # shellcheck disable=SC2034 # WINDOW, SCREEN: set by the eval, kept local though unread
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$box")"
    echo "$((X + $1)) $((Y + $2))"
}

# box_case <name> <key> <left> <right> <move> <actions...> -- <expect: ends|runs>
# Actions: key:K (to whatever has the focus), boxkey:K (the box focused first), move:X Y,
# boxmove:DX DY (over the box), click:B, ok (the box's OK button).
box_case() {
    local name=$1 key=$2 left=$3 right=$4 move=$5; shift 5
    local expect=${*: -1} pid status
    write_show_files "$work/app" 1000 0 0 0 0 "$key" "$left" "$right" "$move" "$work/broken.jpg" \
        "$work/red.jpg"
    # A library cut inside its entry table: the show cannot start, no show window is behind the box.
    [ -z "${damaged_library:-}" ] || truncate -s 14 "$work/app/quillmere.cfl"
    xdotool mousemove 1023 767
    "$app" /s >/dev/null 2>&1 & pid=$!
    pids+=("$pid")
    if ! wait_until 30 box_is_up; then
        fail "$name: no error box"
        kill "$pid" 2>/dev/null || true
        return 0
    fi
    box=$(box_window)
    settled "$box" || true
    while [ "$1" != "--" ]; do
        # shellcheck disable=SC2086,SC2046 # a move's place is "X Y", two arguments
        case $1 in
            key:*) xdotool key "${1#key:}" ;;
            boxkey:*) xdotool windowfocus --sync "$box" key "${1#boxkey:}" ;;
            # One motion at a time: the toolkit merges motions that wait in its queue together.
            move:*) xdotool mousemove ${1#move:}; settled "$box" || true ;;
            boxmove:*) xdotool mousemove $(in_box ${1#boxmove:}); settled "$box" || true ;;
            click:*) xdotool click "${1#click:}" ;;
            ok) key_to_window "$box" Return || fail "$name: the box did not keep the focus" ;;
        esac
        shift
    done
    if [ "$expect" = ends ]; then
        if wait_for_exit "$pid" 30; then
            wait "$pid" && status=0 || status=$?
            [ "$status" -eq 0 ] || fail "$name: the show ended with status $status"
        else
            fail "$name: the show did not end"
        fi
    elif [ "$expect" = runs ]; then
        settled "$box" && kill -0 "$pid" 2>/dev/null && box_is_up ||
            fail "$name: the show or its box ended"
    else # box-closed: the box went, the show runs on
        wait_until 30 eval '! box_is_up' ||
            fail "$name: the box stayed (box $box; up: $(box_window); focus on $(xdotool getwindowfocus))"
        kill -0 "$pid" 2>/dev/null || fail "$name: the show ended with its box"
    fi
    kill "$pid" 2>/dev/null || true
    wait_for_exit "$pid" 30 || true
}

# The cases both boxes share: the box over the show, and a start-up error box while a show was
# asked for (a damaged library, no show behind it), which ends on the inputs that would have ended
# that show, wherever the cursor is, and the program with it.
shared_cases() {
    local p=$1
    box_case "${p}a key to the box" 1 0 0 0 boxkey:a -- ends
    box_case "${p}a key to whatever has the focus" 1 0 0 0 key:a -- ends
    box_case "${p}Alt+F4 to the box, every trigger off" 0 0 0 0 boxkey:alt+F4 -- ends
    box_case "${p}Alt+F4 to whatever has the focus, every trigger off" 0 0 0 0 key:alt+F4 -- ends
    box_case "${p}a left click beside the box" 0 1 0 0 "move:200 384" click:1 -- ends
    box_case "${p}a right click on the box" 0 0 1 0 "boxmove:20 10" click:3 -- ends
    box_case "${p}two movements beside the box" 0 0 0 1 "move:200 384" "move:220 390" -- ends
    box_case "${p}two movements over the box" 0 0 0 1 "boxmove:10 10" "boxmove:30 20" -- ends
    box_case "${p}a key, exit on key off" 0 1 1 1 boxkey:a -- runs
    box_case "${p}a click beside the box, clicks off" 1 0 0 0 "move:200 384" click:1 -- runs
    box_case "${p}movement, exit on movement off" 1 1 1 0 "move:200 384" "move:220 390" -- runs
}
shared_cases ""
box_case "OK, exit on key off" 0 1 1 0 ok -- box-closed
damaged_library=1
shared_cases "start-up: "
box_case "start-up: one movement, then a click, clicks off" 1 0 0 1 "move:200 384" click:1 -- runs
# No show behind the box: OK ends the program.
box_case "start-up: OK, every trigger off" 0 0 0 0 ok -- ends
damaged_library=

# Another client holds the keyboard while the show starts, so the show's own keyboard grab comes
# only after the box is up: the box keeps its keys all the same, and OK closes it.
late_grab_case() {
    local name="OK after the show's late keyboard grab" pid holder
    write_show_files "$work/app" 1000 0 0 0 0 0 1 1 0 "$work/broken.jpg" "$work/red.jpg"
    mkfifo "$work/hold"
    "${KEYBOARD_GRAB:?KEYBOARD_GRAB names the x11_keyboard_grab program}" hold <"$work/hold" >/dev/null &
    holder=$!
    pids+=("$holder")
    exec 7>"$work/hold"
    wait_until 30 "$KEYBOARD_GRAB" held || fail "$name: the keyboard was not held"
    xdotool mousemove 1023 767
    "$app" /s >/dev/null 2>&1 7>&- & pid=$!
    pids+=("$pid")
    wait_until 30 box_is_up || fail "$name: no error box"
    box=$(box_window) || box=""
    settled "$box" || true
    exec 7>&- # the holder lets go; the show's next attempt takes the keyboard
    wait "$holder" || true
    if wait_until 30 "$KEYBOARD_GRAB" held; then
        key_to_window "$box" Return || fail "$name: the box did not keep the focus"
        wait_until 30 eval '! box_is_up' ||
            fail "$name: the box stayed (box $box; up: $(box_window); focus on $(xdotool getwindowfocus))"
        kill -0 "$pid" 2>/dev/null || fail "$name: the show ended with its box"
    else
        # The show gives up its attempts after 2 s; on a machine that slow the case cannot be made.
        echo "skip: $name: the show's grab attempts ended before the box came"
    fi
    kill "$pid" 2>/dev/null || true
    wait_for_exit "$pid" 30 || true
}
late_grab_case

e2e_end
