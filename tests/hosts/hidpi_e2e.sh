#!/usr/bin/env bash
# On a screen of 192 dots per inch (two device pixels to the toolkit's pixel), a 640 x 480 picture
# covers 640 x 480 screen pixels in "/s" and as a hack, and the preview applet's frame and title
# stay whole inside a 152 x 112 device-pixel pane. At a ratio of 1.5 the "/s" window is exactly the
# screen.
# Usage: hidpi_e2e.sh <quillmere> <foreign host program>
set -euo pipefail
program=$1
host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 1024x768x24

make_app "$program"
write_library 1
echo "Xft.dpi: 192" | xrdb -merge
unset QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_SCREEN_SCALE_FACTORS

# The picture's box must be 640 x 480 screen pixels, centred across the screen's width.
picture_is_one_to_one() { # <what> <pid>
    local box left top right bottom
    for _ in $(seq 1 40); do
        box=$(colour_box "$(shoot "$1")" red 60)
        read -r left top right bottom <<<"$box" || true
        [ "$box" != none ] && [ $((right - left + 1)) -eq 640 ] && [ $((bottom - top + 1)) -eq 480 ] && break
        sleep 0.5
    done
    [ "$box" != none ] && [ $((right - left + 1)) -eq 640 ] && [ $((bottom - top + 1)) -eq 480 ] &&
        [ "$left" -eq 192 ] || fail "$1: the 640x480 picture covers the box $box, not 640x480 screen pixels"
    kill -0 "$2" 2>/dev/null || fail "$1 ended by itself"
}

"$app" /s & saver=$!; pids+=("$saver")
picture_is_one_to_one show "$saver"
# The clock is drawn in the right-bottom corner.
/usr/bin/convert "$work/show.png" -crop 300x100+724+668 +repage -fx 'r>0.5&&g>0.5&&b<0.3' \
    -format '%[fx:mean>0]' info: >"$work/clock.txt"
[ "$(cat "$work/clock.txt")" = 1 ] || fail "/s: no clock in the right-bottom corner"
kill -TERM "$saver"; wait_for_exit "$saver" 20 || fail "/s did not end on SIGTERM"

env -u XSCREENSAVER_WINDOW "$app" -root & hack=$!; pids+=("$hack")
picture_is_one_to_one hack "$hack"
kill -TERM "$hack"; wait_for_exit "$hack" 20 || fail "the hack did not end on SIGTERM"

# The applet in a 152 x 112 pane at (100, 100): the navy frame from (106, 106) to (228, 144), the
# title inside it, nothing past the pane.
start_host pane 152 112 100 100
"$app" /p "$(cat "$work/pane.id")" & applet=$!; pids+=("$applet")
for _ in $(seq 1 40); do
    box=$(colour_box "$(shoot applet)" navy 60 152x112+100+100)
    [ "$box" = "6 6 128 44" ] && break
    sleep 0.5
done
[ "$box" = "6 6 128 44" ] || fail "the applet's frame is not whole in the 152x112 pane: navy box $box"
title=$(colour_box "$work/applet.png" navy 60 121x37+107+107)
[ "$title" != none ] || fail "the applet's title is not inside the frame"
check_pixels "$work/applet.png" 100,100,white 251,211,white 107,107,white ||
    fail "the pane is not white around the frame"
# shellcheck disable=SC2154 # fd_pane: opened by start_host (xvfb-lib.sh) through eval
echo destroy >&"$fd_pane"
wait_for_exit "$applet" 20 || fail "the applet did not end with its pane"

# At a device-pixel ratio of 1.5 no whole number of the toolkit's pixels makes 1024 device pixels:
# the show's window is still exactly the screen, not a pixel past it, and the picture one to one.
echo "Xft.dpi: 96" | xrdb -merge
QT_SCALE_FACTOR=1.5 "$app" /s & scaled=$!; pids+=("$scaled")
if window=$(wait_for_window '^Quillmere$' 30); then
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    [ "$size" = 1024x768 ] || fail "/s at a ratio of 1.5: the window is $size, not 1024x768"
    picture_is_one_to_one scaled "$scaled"
else
    fail "/s at a ratio of 1.5: no window"
fi
kill -TERM "$scaled"; wait_for_exit "$scaled" 20 || fail "/s at a ratio of 1.5 did not end on SIGTERM"

e2e_end
