#!/usr/bin/env bash
# The show's own options (show.conf) where only a real server shows them, on a private X server
# with two monitors and no window manager: a larger picture shrunk to fit on the screen, a frame in
# the middle of a cross-fade and a key that ends the show during one, and pictures on both
# monitors. What the options change in the show's plan (the hack's fit, the clock's drift, the
# monitors moving on together, outputs that come and go, a damaged show.conf) is the fast tests'
# (ShowOptionsViewTest.cpp, ShowHoldTest.cpp).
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
    "$app" /s >"$work/saver.log" 2>&1 & saver=$!
    pids+=("$saver")
    wait_for_window '^Quillmere$' 30 >/dev/null || { fail "no slideshow window"; return 1; }
}
shot_has() { local name=$1; shift; check_pixels "$(shoot "$name")" "$@" >"$work/$name.why"; }
stop_saver() { kill "$saver" 2>/dev/null || true; wait_for_exit "$saver" 30 || true; }

# rgb_at <png> <x> <y>: "r g b" of one pixel of a screenshot.
rgb_at() {
    /usr/bin/convert "$1" -depth 8 -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# --- fit-larger: the whole picture inside the area ---------------------------------------------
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

# --- every-screen: each monitor its own picture -----------------------------------------------
printf 'every-screen=true\n' >"$options"
write_files 1000 0 0 "$work/red.jpg" "$work/blue.jpg"
start_saver
wait_until 30 shot_has both 512,385,red 1536,385,blue ||
    fail "the two monitors do not show the first two pictures: $(cat "$work/both.why")"
xdotool key space
wait_for_exit "$saver" 10 || fail "a key does not end a show on every monitor"
stop_saver

e2e_end
