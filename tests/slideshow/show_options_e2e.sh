#!/usr/bin/env bash
# The show's own options (show.conf) as a user meets them, on a private X server with two monitors
# and no window manager: larger pictures shrunk to fit (in "/s" and in the hack), a frame in the middle of a cross-fade and a
# key that ends the show during one, the clock's drift under a clock made to run ten times as fast,
# pictures on both monitors (following a monitor taken away and brought back), and a show.conf of
# random bytes that still gives the plain show.
# Usage: show_options_e2e.sh <quillmere>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 2048x768x24
xsetroot -solid white
xrandr --setmonitor '*LEFT' 1024/271x768/203+0+0 none
xrandr --setmonitor RIGHT 1024/271x768/203+1024+0 none

mkdir -p "$work/app" "$work/config/quillmere"
cp "$program" "$work/app/quillmere"
app="$work/app/quillmere"
export XDG_CONFIG_HOME="$work/config"
options="$work/config/quillmere/show.conf"

/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
/usr/bin/convert -size 640x480 xc:'rgb(0,0,255)' -quality 100 -sampling-factor 1x1 "$work/blue.jpg"
# 2048 x 1536, green with a red frame 48 pixels wide: fitted into the 1024 x 726 picture area it is
# 968 x 726 at (28, 22), its frame about 23 pixels wide; at its own size only green would show.
/usr/bin/convert -size 2048x1536 xc:'rgb(255,0,0)' -fill 'rgb(0,255,0)' \
    -draw 'rectangle 48,48 1999,1487' -quality 100 -sampling-factor 1x1 "$work/large.jpg"

# write_files <interval> <clock> <place> <picture>...: every exit input on but the mouse's movement.
write_files() {
    local interval=$1 clock=$2 place=$3
    shift 3
    write_show_files "$work/app" "$interval" 0 "$clock" 0 "$place" 1 1 1 0 "$@"
}

start_saver() {
    "$@" "$app" /s >"$work/saver.log" 2>&1 & saver=$!
    pids+=("$saver")
    wait_for_window '^Quillmere$' 30 >/dev/null || { fail "no slideshow window"; return 1; }
}
shot_has() { local name=$1; shift; check_pixels "$(shoot "$name")" "$@" >"$work/$name.why"; }
stop_saver() { kill "$saver" 2>/dev/null || true; wait_for_exit "$saver" 30 || true; }

# rgb_at <png> <x> <y>: "r g b" of one pixel of a screenshot.
rgb_at() {
    /usr/bin/convert "$1" -depth 8 -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# --- A show.conf of random bytes: the plain show -------------------------------------------------
head -c 20000 /dev/urandom >"$options"
write_files 1000 0 0 "$work/red.jpg"
start_saver
wait_until 30 shot_has binary 512,385,red 100,385,black 1536,385,black ||
    fail "with a binary show.conf the show does not show its picture on the primary monitor alone"
stop_saver

# --- fit-larger: the whole picture inside the area, in the full-screen show and in the hack -----------------------------------------------
printf 'fit-larger=true\n' >"$options"
write_files 1000 0 0 "$work/large.jpg"
start_saver
# shellcheck disable=SC2054 # each element is one "x,y,colour" check
fitted=(40,385,red 512,30,red 512,740,red 984,385,red 512,385,green 20,385,black 1004,385,black
    512,15,black 512,752,black)
wait_until 30 shot_has fitted "${fitted[@]}" || {
    cat "$work/fitted.why"
    fail "the larger picture is not fitted into the picture area"
}
stop_saver
# The hack reads show.conf too: on the 2048 x 768 root window, screen-sized, the picture is fitted
# into the 2048 x 726 area, 968 x 726 at (540, 22).
env -u XSCREENSAVER_WINDOW "$app" -root >"$work/hack.log" 2>&1 & hack=$!
pids+=("$hack")
# shellcheck disable=SC2054 # each element is one "x,y,colour" check
hack_fitted=(552,385,red 1024,30,red 1024,385,green 1496,385,red 530,385,black 1520,385,black)
wait_until 30 shot_has hack "${hack_fitted[@]}" || {
    cat "$work/hack.why"
    fail "the hack does not fit the larger picture into its picture area"
}
kill "$hack" 2>/dev/null || true
wait_for_exit "$hack" 30 || fail "the hack does not end on SIGTERM"

# --- fade-ms: a frame that mixes the two pictures, and a key during the fade ---------------------
printf 'fade-ms=3000\n' >"$options"
write_files 4 0 0 "$work/red.jpg" "$work/blue.jpg"
start_saver
mixed() {
    local r g b
    read -r r g b <<<"$(rgb_at "$(shoot fade)" 512 385)"
    [ "$r" -ge 50 ] && [ "$r" -le 205 ] && [ "$b" -ge 50 ] && [ "$b" -le 205 ] && [ "$g" -le 40 ]
}
if wait_until 60 mixed; then
    start=$(date +%s%N)
    xdotool key space
    if wait_for_exit "$saver" 10; then
        took=$((($(date +%s%N) - start) / 1000000))
        echo "a key in the middle of a fade ended the show in $took ms"
        [ "$took" -le 1500 ] || fail "a key during a fade took $took ms to end the show"
    else
        fail "a key during a fade did not end the show"
    fi
else
    fail "no frame mixes the red and the blue picture: the centre is $(rgb_at "$work/fade.png" 512 385)"
fi
stop_saver

# --- clock-drift: the clock moves within its place as the minutes pass --------------------------
# libfaketime makes the wall clock run ten times as fast from 10:00 (a minute in 6 s); the
# monotonic clock that the timers run on stays true.
printf 'clock-drift=true\n' >"$options"
write_files 1000 1 0 "$work/red.jpg"
faked=(env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
    FAKETIME='@2027-01-01 10:00:00 x10' FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC)
start_saver "${faked[@]}"
clock_box() { colour_box "$(shoot clock)" yellow 90 200x22+0+0; }
has_clock() { [ "$(clock_box)" != none ]; }
wait_until 30 has_clock || fail "no clock in the left-top corner"
first=$(clock_box)
moved() { box=$(clock_box); [ "$box" != none ] && [ "${box%% *}" != "${first%% *}" ]; }
if wait_until 60 moved; then
    read -r left0 top0 _ _ <<<"$first"
    read -r left1 top1 _ _ <<<"$box"
    echo "the clock's left-top corner moved from ($left0, $top0) to ($left1, $top1)"
    for edge in "$left0" "$top0" "$left1" "$top1"; do
        [ "$edge" -le 6 ] || fail "the clock left its place: $first, then $box"
    done
else
    fail "the clock stays at $first as the minutes pass"
fi
stop_saver

# --- every-screen: each monitor its own picture, the clock on the primary alone ------------------
printf 'every-screen=true\n' >"$options"
write_files 3 1 3 "$work/red.jpg" "$work/blue.jpg"
start_saver
wait_until 30 shot_has both 512,385,red 1536,385,blue ||
    fail "the two monitors do not show the first two pictures: $(cat "$work/both.why")"
wait_until 30 shot_has swapped 512,385,blue 1536,385,red ||
    fail "the monitors do not move on to the next pictures together: $(cat "$work/swapped.why")"
[ "$(colour_box "$work/swapped.png" yellow 90 1024x768+1024+0)" = none ] ||
    fail "a clock shows on the second monitor"
[ "$(colour_box "$work/swapped.png" yellow 90 1024x768+0+0)" != none ] ||
    fail "no clock on the primary monitor"
xrandr --delmonitor RIGHT
wait_until 30 shot_has removed 1536,385,white || fail "the monitor taken away stays covered"
xrandr --setmonitor RIGHT 1024/271x768/203+1024+0 none
pictures_on_right() {
    local r g b
    read -r r g b <<<"$(rgb_at "$(shoot back)" 1536 385)"
    [ "$r" -ge 200 ] || [ "$b" -ge 200 ]
}
wait_until 30 pictures_on_right || fail "the monitor brought back shows no picture"
xdotool key space
wait_for_exit "$saver" 10 || fail "a key does not end a show on every monitor"
stop_saver

e2e_end
