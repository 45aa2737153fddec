#!/usr/bin/env bash
# The show's own options (show.conf) in a Wayland session, under a private headless sway with two
# outputs, read back with grim: pictures on both outputs (the second its own, the next of the
# order) and the clock on the first alone, and on a third output added during the show, a larger picture fitted into the picture area, a frame
# in the middle of a cross-fade, and the clock's drift under a wall clock made to run ten times as
# fast.
# Usage: show_options_wayland_e2e.sh <quillmere> <wayland_pointer>
set -euo pipefail
program=$1
POINTER_PROGRAM=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/sway-lib.sh"
sway_e2e_begin

app=$work/app
mkdir -p "$app" "$work/config/quillmere"
cp "$program" "$app/quillmere"
cp "$POINTER_PROGRAM" "$work/wayland_pointer"
POINTER_PROGRAM=$work/wayland_pointer
options=$work/config/quillmere/show.conf
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
/usr/bin/convert -size 640x480 xc:'rgb(0,0,255)' -quality 100 -sampling-factor 1x1 "$work/blue.jpg"
# Fitted into the 1024 x 726 area: 968 x 726 at (28, 22), its red frame about 23 pixels wide.
/usr/bin/convert -size 2048x1536 xc:'rgb(255,0,0)' -fill 'rgb(0,255,0)' \
    -draw 'rectangle 48,48 1999,1487' -quality 100 -sampling-factor 1x1 "$work/large.jpg"

# write_files <interval> <clock> <place> <options line> <picture>...: the key ends the show.
write_files() {
    local interval=$1 clock=$2 place=$3
    printf '%s\n' "$4" >"$options"
    shift 4
    write_show_files "$app" "$interval" 0 "$clock" 0 "$place" 1 0 0 0 "$@"
    chown -R "$SWAY_USER" "$app" "$work/config"
}
start_show() {
    pointer_to 500 400
    as_sway_user env XDG_CONFIG_HOME="$work/config" "$@" "$app/quillmere" /s \
        >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
}
end_show() {
    pointer_to 500 400
    key Escape
    wait_until 20 show_gone || fail "a key did not end the show"
    local p
    for p in $(sway_clients "$app/quillmere"); do kill "$p" 2>/dev/null; done
}
show_gone() { [ -z "$(sway_clients "$app/quillmere")" ]; }
# rgb_is <output> <x> <y> <layout x of the pointer> <r g b>: the output's pixel, within 40.
rgb_is() {
    pointer_to "$4" 400
    shot "$1" "$work/shot.png" || return 1
    local r g b
    read -r r g b <<<"$(pixel "$work/shot.png" "$2" "$3")"
    # shellcheck disable=SC2086 # $5 is "R G B": three words
    python3 -c 'import sys; a = list(map(int, sys.argv[1:4])); b = list(map(int, sys.argv[4:7]))
sys.exit(0 if all(abs(x - y) <= 40 for x, y in zip(a, b)) else 1)' "$r" "$g" "$b" $5
}

start_pointer "$work"
as_sway_user swaymsg create_output >/dev/null
second=$(outputs | awk '$1 != "HEADLESS-1" { print $1; exit }')
read -r second_x second_w second_h < <(outputs | awk -v name="$second" '$1 == name { print $2, $4, $5 }')
[ -n "$second" ] || fail "no second output"

# --- every-screen --------------------------------------------------------------------------------
write_files 1000 1 3 'every-screen=true' "$work/red.jpg" "$work/blue.jpg"
start_show
wait_until 30 rgb_is HEADLESS-1 512 385 500 "255 0 0" || fail "the first output does not show the first picture"
wait_until 30 rgb_is "$second" $((second_w / 2)) $((second_h / 2)) $((second_x + 500)) "0 0 255" ||
    fail "the second output does not show the second picture: $(pixel "$work/shot.png" $((second_w / 2)) $((second_h / 2)))"
[ "$(colour_box "$work/shot.png" yellow 90)" = none ] || fail "a clock shows on the second output"
# An output added while the show runs shows pictures too.
as_sway_user swaymsg create_output >/dev/null
third=$(outputs | awk -v a=HEADLESS-1 -v b="$second" '$1 != a && $1 != b { print $1; exit }')
read -r third_x third_w third_h < <(outputs | awk -v name="$third" '$1 == name { print $2, $4, $5 }')
lit_centre() {
    pointer_to $((third_x + 500)) 400
    shot "$third" "$work/third.png" || return 1
    local r g b
    read -r r g b <<<"$(pixel "$work/third.png" $((third_w / 2)) $((third_h / 2)))"
    [ "$r" -ge 200 ] || [ "$b" -ge 200 ]
}
if [ -n "$third" ]; then
    wait_until 30 lit_centre || fail "the output added during the show shows no picture"
else
    fail "no third output"
fi
end_show

# --- fit-larger ----------------------------------------------------------------------------------
write_files 1000 0 0 'fit-larger=true' "$work/large.jpg"
start_show
fitted() {
    rgb_is HEADLESS-1 40 385 500 "255 0 0" && rgb_is HEADLESS-1 512 30 500 "255 0 0" &&
        rgb_is HEADLESS-1 512 385 500 "0 255 0" && rgb_is HEADLESS-1 20 385 500 "0 0 0" &&
        rgb_is HEADLESS-1 1004 385 500 "0 0 0"
}
wait_until 30 fitted || fail "the larger picture is not fitted into the first output's picture area"
end_show

# --- fade-ms -------------------------------------------------------------------------------------
write_files 4 0 0 'fade-ms=3000' "$work/red.jpg" "$work/blue.jpg"
start_show
mixed() {
    pointer_to 500 400
    shot HEADLESS-1 "$work/fade.png" || return 1
    local r g b
    read -r r g b <<<"$(pixel "$work/fade.png" 512 385)"
    # Not the grey desktop: no green in it.
    [ "$r" -ge 50 ] && [ "$r" -le 205 ] && [ "$b" -ge 50 ] && [ "$b" -le 205 ] && [ "$g" -le 40 ]
}
wait_until 60 mixed || fail "no frame mixes the two pictures: $(pixel "$work/fade.png" 512 385)"
end_show

# --- clock-drift ---------------------------------------------------------------------------------
write_files 1000 1 0 'clock-drift=true' "$work/red.jpg"
start_show LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    FAKETIME='@2027-01-01 10:00:00 x10' FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC
clock_box() { pointer_to 500 400; shot HEADLESS-1 "$work/clock.png" && colour_box "$work/clock.png" yellow 90 200x22+0+0; }
has_clock() { [ "$(clock_box)" != none ]; }
wait_until 30 has_clock || fail "no clock in the left-top corner"
first=$(clock_box)
moved() { box=$(clock_box); [ "$box" != none ] && [ "${box%% *}" != "${first%% *}" ]; }
wait_until 60 moved || fail "the clock stays at $first as the minutes pass"
end_show

e2e_end
