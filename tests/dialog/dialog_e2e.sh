#!/bin/bash
# The settings dialog of the real program under Xvfb: the thumbnails' sizes and places read off
# the screen, "All off" and "Close", the at-least-one-image message, and the saved file's bytes.
# Usage: dialog_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"


start_session || die "no X server"
# Image 1 fills the width (182 x 137 at 223, 25), image 2 the height (137 x 182 at 246, 2),
# image 3 is shown unscaled (183 x 183 at 223, 2).
make_library 800x600 600x800 183x183 || die "cannot make the library"
start_dialog || die "the dialog did not open"

# thumbnail_box : the thumbnail's box "x y w h" in window coordinates, read off the screen.
thumbnail_box() {
    local x y w h
    shoot shot >/dev/null
    read -r x y w h < <(dark_box "$WORK/shot.png" $((WIN_X + 216)) $((WIN_Y + 20)) 196 196)
    echo $((x - WIN_X)) $((y - WIN_Y)) "$w" "$h"
}
# thumbnail_is W H: the thumbnail on screen has that size (its box goes to $WORK/box).
thumbnail_is() {
    thumbnail_box >"$WORK/box"
    [ "$(cut -d' ' -f3,4 "$WORK/box")" = "$1 $2" ]
}
# await_thumbnail W H: waits for a thumbnail of that size and prints its box.
await_thumbnail() {
    wait_until 30 thumbnail_is "$1" "$2"
    cat "$WORK/box"
}

read -r x1 y1 w1 h1 < <(await_thumbnail 182 137)
[ "$w1 $h1" = "182 137" ] || die "first thumbnail is ${w1}x${h1}, expected 182x137"
# The page's origin in the window, from the first thumbnail's place (223, 25) on the page; the
# other two thumbnails must then sit exactly where their sizes put them.
PAGE_X=$((x1 - 223)) PAGE_Y=$((y1 - 25))
[ "$PAGE_X" -ge 0 ] && [ "$PAGE_X" -le 6 ] && [ "$PAGE_Y" -ge 15 ] && [ "$PAGE_Y" -le 40 ] ||
    die "first thumbnail at $x1,$y1 is off its page"

# Select item 1 by clicking its text, then move down with the keyboard.
click_at $((WIN_X + PAGE_X + 160)) $((WIN_Y + PAGE_Y + 6 + 8)) "$DIALOG"
press_in "$DIALOG" Down
read -r x2 y2 w2 h2 < <(await_thumbnail 137 182)
[ "$w2 $h2" = "137 182" ] || die "second thumbnail is ${w2}x${h2}, expected 137x182"
[ "$((x2 - PAGE_X)) $((y2 - PAGE_Y))" = "246 2" ] || die "second thumbnail at $x2,$y2"
press_in "$DIALOG" Down
read -r x3 y3 w3 h3 < <(await_thumbnail 183 183)
[ "$w3 $h3 $((x3 - PAGE_X)) $((y3 - PAGE_Y))" = "183 183 223 2" ] ||
    die "third thumbnail is ${w3}x${h3} at $x3,$y3"

# "All off", then "Close": the message appears and the first image is kept.
click_at $((WIN_X + PAGE_X + 6 + 41)) $((WIN_Y + PAGE_Y + 34 + 12)) "$DIALOG"
click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
BOX=$(wait_for_settled_window '^Quillmere$') || die "no message box"
where=$(centred_on_screen "$BOX") || die "the message box is not centred on the screen: $where"
read -r bx by < <(window_origin "$BOX")
xdotool mousemove $((bx + 20)) $((by + 20))
press_in "$BOX" Return
wait_for_app_exit || die "the program did not end after the message"

# The file: header 1, 0; the nine defaults; 3 flags with only the first on; the day stamps.
today=$(($(date -u -d "$(date -u +%F)" +%s) / 86400 + 25569))
expected=$(printf '%08x' 1 0 10 1 1 0 0 1 1 1 1 3 | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g')
expected+="010000"
expected+=$(printf '%08x' "$today" 0 "$today" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g')
actual=$(od -An -v -tx1 "$WORK/app/quillmere.cfx" | tr -d ' \n')
[ "$actual" = "$expected" ] || die "settings file: $actual, expected $expected"
echo "dialog e2e: thumbnails 182x137, 137x182, 183x183 in place; close saved $(stat -c %s "$WORK/app/quillmere.cfx") bytes"
e2e_end
