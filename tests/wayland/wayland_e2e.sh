#!/usr/bin/env bash
# The program in a Wayland session, under a private headless sway: the slideshow and the settings
# dialog run on Wayland natively even with an X display named too, the picture lands 1:1 in the
# picture area of the first output and every other output turns black, the configured key ends it
# whichever output has the pointer (and with it the keyboard), movement and clicks end it across
# outputs, an output added while it runs turns black too, the pointer is hidden on every output,
# pictures stay 1:1 in device pixels on outputs at scale 2, swayidle starts it, and a host's hack,
# which needs X11, says so in one line when there is no X display.
# Usage: wayland_e2e.sh <quillmere> <wayland_pointer>
set -euo pipefail
program=$1
POINTER_PROGRAM=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/sway-lib.sh"
sway_e2e_begin
# The X display the Wayland session names answers nowhere (it is reserved: not even another
# test's server takes it), so a program that went through X11 would fail.
reserve_display
no_x=$RESERVED_DISPLAY

app=$work/app
mkdir -p "$app"
cp "$program" "$app/quillmere"
cp "$POINTER_PROGRAM" "$work/wayland_pointer"
POINTER_PROGRAM=$work/wayland_pointer
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"

# write_files <key> <left> <right> <move>: the red picture, 1000 s interval, no clock.
write_files() {
    write_show_files "$app" 1000 0 0 0 0 "$1" "$2" "$3" "$4" "$work/red.jpg"
    chown -R "$SWAY_USER" "$app"
}

# start_show: "/s" as a Wayland session starts it, with an X display named that does not exist
# (a program that went through X11 would fail), and the pointer resting on the first output.
start_show() {
    pointer_to 500 400
    as_sway_user env DISPLAY="$no_x" "$app/quillmere" /s >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
    picture_shown() { shot HEADLESS-1 "$work/out1.png" && [ "$(lit_box "$work/out1.png")" = "$1" ]; }
    wait_until 30 picture_shown "640x480+192+145" ||
        { fail "no picture 1:1 in the picture area (lit: $(lit_box "$work/out1.png")), line ${BASH_LINENO[0]}"; cat "$work/show.log"; return 1; }
}
show_gone() { ! kill -0 "$show" 2>/dev/null; }
show_running() { kill -0 "$show" 2>/dev/null; }

start_pointer "$work"
pointer_to 500 400

# The compositor draws the pointer into its screenshots: on the bare desktop it is what is lit, so
# a screenshot with nothing lit but the picture shows the pointer hidden.
pointer_drawn() { pointer_to 100 300; shot HEADLESS-1 "$work/desk.png" && [ "$(lit_box "$work/desk.png")" != none ]; }
wait_until 10 pointer_drawn || fail "the bare desktop shows no pointer: the pointer checks below prove nothing"
pointer_to 500 400

# The picture, then the configured key. The pointer over the black band beside the picture stays
# hidden.
write_files 1 0 0 0
if start_show; then
    # Its windows draw with the raster engine: no GL renderer is loaded, and the platform warns
    # of nothing.
    shown=$(pgrep -u "$SWAY_USER" -f "^$app/quillmere /s" | head -n1)
    [ -n "$shown" ] && ! grep -q 'libEGL_mesa\|_dri\.so' "/proc/$shown/maps" ||
        fail "the show set up GL on Wayland"
    ! grep -q 'qt\.qpa\|[Ww]arning' "$work/show.log" || fail "the show warned: $(cat "$work/show.log")"
    pointer_to 100 300
    wait_until 10 picture_shown "640x480+192+145" ||
        fail "the pointer shows over the show (lit: $(lit_box "$work/out1.png"))"
    key Escape
    wait_until 20 show_gone || fail "a key did not end the show"
fi

# Movement: the first does not end the show, the next does.
write_files 0 0 0 1
if start_show; then
    pointer_to 510 410
    echo sync >&9
    wait_until 10 grep -q ok "$work/pointer.out" || fail "the pointer does not answer"
    show_running || fail "the first movement ended the show"
    pointer_to 700 500
    wait_until 20 show_gone || fail "the second movement did not end the show"
fi

# A left click, with movement off.
write_files 0 1 0 0
if start_show; then
    pointer_click 1
    wait_until 20 show_gone || fail "a click did not end the show"
fi

# A second output: black while the picture stays on the first.
as_sway_user swaymsg create_output >/dev/null
second=$(outputs | awk '$1 != "HEADLESS-1" { print $1; exit }')
[ -n "$second" ] || fail "no second output"
second_x=$(outputs | awk -v name="$second" '$1 == name { print $2 + 100 }')
# output_black NAME X: with the pointer on NAME at layout column X, its screenshot is black in each
# corner and in the middle (the pointer is at column 100, row 300 of it).
output_black() {
    pointer_to "$2" 300
    shot "$1" "$work/other.png" || return 1
    local w h at
    read -r w h < <(/usr/bin/convert "$work/other.png" -format '%w %h' info:)
    for at in "5 5" "$((w - 5)) 5" "5 $((h - 5))" "$((w - 5)) $((h - 5))" "$((w / 2)) $((h / 2))"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$work/other.png" $at)" = "0 0 0" ] || return 1
    done
}

# The key, with the pointer on each output.
for place in "$second_x" 500; do
    write_files 1 0 0 0
    pointer_to 500 400
    start_show || continue
    wait_until 20 output_black "$second" "$second_x" || fail "the second output is not black"
    # With the pointer resting on it, nothing at all is lit on the black output.
    [ "$(lit_box "$work/other.png")" = none ] ||
        fail "the pointer shows over the black output (lit: $(lit_box "$work/other.png"))"
    pointer_to "$place" 400
    key Escape
    wait_until 20 show_gone || fail "a key with the pointer at column $place did not end the show"
done

# Movement from one output onto the other counts as movement; a click on the other output too.
write_files 0 0 0 1
pointer_to 500 400
if start_show; then
    # Entering the other output, then its first movement (recorded), then the next (ends it).
    pointer_to "$second_x" 400
    pointer_to "$((second_x + 50))" 450
    echo sync >&9
    # shellcheck disable=SC2016 # the condition is expanded by eval, on each try
    wait_until 10 eval '[ "$(grep -c ok "$work/pointer.out")" -ge 2 ]' || fail "the pointer does not answer"
    show_running || fail "the first movement over the second output ended the show"
    pointer_to "$((second_x + 90))" 480
    wait_until 20 show_gone || fail "movement over the second output did not end the show"
fi
write_files 0 1 0 0
if start_show; then
    pointer_to "$second_x" 400
    echo sync >&9
    show_running || fail "movement ended the show with movement off"
    pointer_click 1
    wait_until 20 show_gone || fail "a click on the second output did not end the show"
fi

# An output added while the show runs turns black. (This compositor cannot take an output away
# again: removal is not tried here.)
write_files 1 0 0 0
pointer_to 500 400
if start_show; then
    before=$(outputs | awk '{ print $1 }')
    as_sway_user swaymsg create_output >/dev/null
    third=$(outputs | awk '{ print $1 }' | grep -vxF "$before" | head -n1 || true)
    if [ -z "$third" ]; then
        fail "no third output"
    else
        third_x=$(outputs | awk -v name="$third" '$1 == name { print $2 + 100 }')
        wait_until 20 output_black "$third" "$third_x" || fail "the added output is not black"
    fi
    key Escape
    wait_until 20 show_gone || fail "a key did not end the show with three outputs"
fi

# swayidle, the compositor's own idle daemon, starts the show after its timeout with nothing but
# the README's line; a key ends it and swayidle goes on.
write_files 1 0 0 0
pointer_to 500 400
as_sway_user swayidle -w timeout 2 "DISPLAY=$no_x '$app/quillmere' /s" >"$work/swayidle.log" 2>&1 &
idle_daemon=$!
pids+=("$idle_daemon")
show_process() { pgrep -u "$SWAY_USER" -f "$app/quillmere /s" >/dev/null; }
if wait_until 30 show_process; then
    idle_picture() { shot HEADLESS-1 "$work/out1.png" && [ "$(lit_box "$work/out1.png")" = "640x480+192+145" ]; }
    wait_until 30 idle_picture || fail "swayidle's show has no picture (lit: $(lit_box "$work/out1.png")): $(cat "$work/swayidle.log")"
    key Escape
    wait_until 20 eval '! show_process' || fail "a key did not end swayidle's show"
    kill -0 "$idle_daemon" 2>/dev/null || fail "swayidle ended with the show"
else
    fail "swayidle did not start the show: $(cat "$work/swayidle.log")"
fi
# shellcheck disable=SC2046
kill $(sway_clients '^swayidle ') 2>/dev/null || true
wait "$idle_daemon" 2>/dev/null || true
# The next idle stretch may have started another show already.
pkill -u "$SWAY_USER" -f "$app/quillmere /s" 2>/dev/null || true
wait_until 20 eval '! show_process' || fail "a show that swayidle started stays"

# The settings dialog as an ordinary Wayland (xdg-shell) window.
as_sway_user env DISPLAY="$no_x" "$app/quillmere" /c >"$work/dialog.log" 2>&1 &
dialog=$!
pids+=("$dialog")
dialog_window() {
    as_sway_user swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == "Quillmere [settings]" and n.get("shell") == "xdg_shell":
        return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)'
}
wait_until 30 dialog_window || fail "no settings dialog as a Wayland window"
# shellcheck disable=SC2046
kill $(sway_clients "$app/quillmere /c") 2>/dev/null || true
wait "$dialog" 2>/dev/null || true

# Outputs at scale 2: the picture stays one picture pixel to one device pixel. A fine pattern (a
# one-pixel checkerboard) shows any scaling; the screenshot is in device pixels. The bands above
# and below the picture area are in the output's own (scaled) pixels, as on X11, so the picture's
# row is not fixed here: it is compared where it is lit.
/usr/bin/convert -size 2x2 xc:white -fill black -draw 'point 0,0' -draw 'point 1,1' -write mpr:tile \
    +delete -size 640x480 tile:mpr:tile -quality 100 -sampling-factor 1x1 "$work/fine.jpg"
/usr/bin/convert "$work/fine.jpg" "$work/fine.png"
write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/fine.jpg"
chown -R "$SWAY_USER" "$app"
for name in $(outputs | awk '{ print $1 }'); do as_sway_user swaymsg output "$name" scale 2 >/dev/null; done
scaled_one_to_one() {
    pointer_to 20 200
    shot HEADLESS-1 "$work/scaled.png" || return 1
    local box
    box=$(lit_box "$work/scaled.png")
    case $box in 640x480+192+*) ;; *) return 1 ;; esac
    /usr/bin/convert "$work/scaled.png" -crop "$box" +repage "$work/scaled-picture.png"
    [ "$(/usr/bin/compare -metric AE -fuzz 20% "$work/scaled-picture.png" "$work/fine.png" null: 2>&1)" = 0 ]
}
as_sway_user env DISPLAY="$no_x" "$app/quillmere" /s >"$work/show.log" 2>&1 &
show=$!
pids+=("$show")
wait_until 30 scaled_one_to_one ||
    fail "at scale 2 the picture is not 1:1 in device pixels (lit: $(lit_box "$work/scaled.png"))"
second_x=$(outputs | awk -v name="$second" '$1 == name { print $2 + 100 }')
wait_until 20 output_black "$second" "$second_x" || fail "the second output at scale 2 is not black"
key Escape
wait_until 20 show_gone || fail "a key did not end the show at scale 2"

# A host's hack needs an X display: one line and status 1 without one.
status=0
as_sway_user "$app/quillmere" -root >"$work/hack.out" 2>"$work/hack.err" || status=$?
[ "$status" -eq 1 ] || fail "the hack without an X display ended with $status"
[ "$(wc -l <"$work/hack.err")" -eq 1 ] || fail "the hack said: $(cat "$work/hack.err")"

e2e_end
