#!/usr/bin/env bash
# Outputs that come and go while the slideshow runs on Wayland, under a sway nested in a private
# headless sway (each output of the nested one is a window of the outer one, so it can be taken
# away): the black cover's output goes and the picture stays on its own; an output added turns
# black; the picture's own output goes and the picture moves to the one left; a key still ends
# the show.
# Usage: output_removal_e2e.sh <quillmere>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/sway-lib.sh"
sway_e2e_begin
start_nested_sway "$work" || { fail "no nested compositor"; e2e_end; }

app=$work/app
mkdir -p "$app"
cp "$program" "$app/quillmere"
# A picture small enough for the half-width outputs the outer sway gives two nested ones.
/usr/bin/convert -size 320x240 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
chown -R "$SWAY_USER" "$app"

# picture_on NAME: NAME's screenshot shows the picture alone, 1:1, centred across the output and
# in the picture area (below the 22-pixel band) of whatever size the output has now.
picture_on() {
    local w h
    read -r w h < <(in_nested outputs | awk -v name="$1" '$1 == name { print $4, $5 }')
    [ -n "$w" ] || return 1
    in_nested shot "$1" "$work/picture.png" || return 1
    [ "$(lit_box "$work/picture.png")" = "320x240+$(((w - 320) / 2))+$((22 + (h - 42 - 240) / 2))" ]
}
# black_on NAME: nothing lit on NAME.
black_on() { in_nested shot "$1" "$work/black.png" && [ "$(lit_box "$work/black.png")" = none ]; }
show_running() { kill -0 "$show" 2>/dev/null; }
show_gone() { ! show_running; }

# An X display named that no server, another test's included, answers: the show is Wayland's.
reserve_display || exit 1
in_nested as_sway_user env DISPLAY="$RESERVED_DISPLAY" "$app/quillmere" /s >"$work/show.log" 2>&1 &
show=$!
pids+=("$show")
wait_until 30 picture_on WL-1 || fail "no picture on the first output (lit: $(lit_box "$work/picture.png"))"
wait_until 20 black_on WL-2 || fail "the second output is not black"

# The cover's output goes.
remove_nested_output WL-2
# shellcheck disable=SC2016 # the condition is expanded by eval, on each try
wait_until 20 eval '[ "$(in_nested outputs | wc -l)" -eq 1 ]' || fail "the second output did not go"
show_running || fail "the show ended when the second output went"
wait_until 20 picture_on WL-1 || fail "the picture left the first output (lit: $(lit_box "$work/picture.png"))"

# An output comes.
in_nested as_sway_user swaymsg create_output >/dev/null
added=$(in_nested outputs | awk '$1 != "WL-1" { print $1; exit }')
[ -n "$added" ] || fail "no output added"
wait_until 20 black_on "$added" || fail "the added output is not black"

# The picture's own output goes: the picture moves to the one left.
remove_nested_output WL-1
# shellcheck disable=SC2016 # the condition is expanded by eval, on each try
wait_until 20 eval '[ "$(in_nested outputs | wc -l)" -eq 1 ]' || fail "the first output did not go"
show_running || fail "the show ended when the picture's output went"
wait_until 20 picture_on "$added" ||
    fail "the picture did not move to the output left (lit: $(lit_box "$work/picture.png"))"

in_nested key Escape
wait_until 20 show_gone || fail "a key did not end the show after the outputs changed"

e2e_end
