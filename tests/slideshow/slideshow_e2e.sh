#!/usr/bin/env bash
# The slideshow and the preview applet as a user meets them, on a private X server without a window
# manager: picture placement and clipping, the clock's place, the exit inputs, a second "/s",
# and the applet inside another process's window until that window goes away.
# Usage: slideshow_e2e.sh <quillmere> <foreign host program>.
set -euo pipefail
program=$1
host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb

mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"
app="$work/app/quillmere"

# Pictures: 640 x 480 red, and 1101 x 800 red with a blue band of 38 columns on each side and a
# green band of 37 rows above and below, exactly what falls outside the picture area.
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/small.jpg"
/usr/bin/convert -size 1101x800 xc:'rgb(255,0,0)' -fill 'rgb(0,0,255)' \
    -draw 'rectangle 0,0 37,799' -draw 'rectangle 1062,0 1100,799' -fill 'rgb(0,255,0)' \
    -draw 'rectangle 0,0 1100,36' -draw 'rectangle 0,763 1100,799' \
    -quality 100 -sampling-factor 1x1 "$work/large.jpg"

# write_files <interval> <showClock> <clockFormat> <clockPosition> <key> <left> <right> <move>
write_files() {
    write_show_files "$work/app" "$1" 0 "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$work/small.jpg" \
        "$work/large.jpg"
}

# start_saver: runs "/s" and waits until its window is shown, has the keyboard focus and has handled
# what the server sent it on the way (the pointer's place among it).
start_saver() {
    "$app" /s "$@" >"$work/saver.log" 2>&1 & saver=$!
    pids+=("$saver")
    saver_window=$(wait_for_window '^Quillmere$' 30) || { fail "no slideshow window"; return 1; }
    wait_until 30 has_focus "$saver_window" || { fail "the slideshow window has no keyboard focus"; return 1; }
    settled "$saver_window" || fail "the slideshow does not answer"
}
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
ends_within() { wait_for_exit "$saver" "$1"; }
# Still running after it has provably handled the input: the ping comes back from a shown window.
still_runs() {
    settled "$saver_window" && kill -0 "$saver" 2>/dev/null &&
        xdotool search --onlyvisible --name '^Quillmere$' | grep -qx "$saver_window"
}
stop_saver() { kill "$saver" 2>/dev/null || true; wait_for_exit "$saver" 30 || true; }

# shows <name> <x,y,colour>...: takes screenshots until one has every listed colour (for 30 s).
shows() {
    local name=$1
    shift
    wait_until 30 shot_has "$name" "$@"
}
shot_has() {
    local name=$1
    shift
    check_pixels "$(shoot "$name")" "$@" >"$work/$name.why"
}
why() { cat "$work/$1.why"; }

# --- Placement, clipping, the clock in the right-bottom corner, a second "/s" ---------------------
# The order is the 640 x 480 picture, then the 1101 x 800 one. A long interval first keeps the small
# one on screen for every check; then a one-second interval must bring the large one.
# shellcheck disable=SC2054 # each element is one x,y,colour probe
small_on_screen=(192,145,red 831,624,red 191,300,black 832,300,black 400,144,black 400,625,black
    0,0,black 1023,767,black 512,21,black)
# shellcheck disable=SC2054 # each element is one x,y,colour probe
large_on_screen=(0,22,red 1023,22,red 0,747,red 1023,747,red 512,400,red 0,21,black 1023,21,black
    0,748,black 1023,748,black 512,10,black)
write_files 1000 1 2 3 1 0 0 0
xdotool mousemove 1023 767
start_saver
shows first "${small_on_screen[@]}" || { why first; fail "the 640x480 picture is not at (192, 145) on black"; }
shot="$work/first.png"
box=$(colour_box "$shot" yellow 90) # the clock, antialiased
read -r left top right bottom <<<"$box" || true
if [ "$box" = none ] || [ "$right" -gt 1021 ] || [ "$right" -lt 990 ] || [ "$bottom" -gt 765 ] ||
    [ "$top" -lt 745 ] || [ "$left" -lt 900 ]; then
    fail "the clock is not in the right-bottom corner: yellow box $box"
fi
"$app" /s; status=$?
[ "$status" -eq 0 ] || fail "a second /s ended with status $status"
[ "$(xdotool search --onlyvisible --name '^Quillmere$' | wc -l)" -eq 1 ] || fail "a second /s opened a window"
still_runs || fail "the first slideshow ended when a second one started"
xdotool key a
ends_within 30 || fail "a key did not end the slideshow"
wait "$saver" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the slideshow ended with status $status"

write_files 1 0 0 0 1 0 0 0
start_saver
shows second "${large_on_screen[@]}" ||
    { why second; fail "the 1101x800 picture is not clipped to (0, 22)-(1024, 748) at columns 38.., rows 37.."; }
stop_saver

# --- A key during a long decode ---------------------------------------------------------------
# A 100-megapixel progressive picture takes seconds to decode. The window is up with the screen
# still black meanwhile, and a key ends the whole process at once: the decode is stopped, not
# waited for.
python3 -c "
import sys
w, h = 10000, 10000
sys.stdout.buffer.write(b'P6\\n%d %d\\n255\\n' % (w, h))
row = bytes((x * 7 + (x >> 3)) & 255 for x in range(w * 3))
for y in range(h):
    sys.stdout.buffer.write(row)
" | cjpeg -progressive -quality 85 >"$work/huge.jpg"
write_show_files "$work/app" 1 0 0 0 0 1 0 0 0 "$work/huge.jpg"
start_saver
if check_pixels "$(shoot decoding)" 512,384,black >/dev/null; then
    before=$(date +%s%N)
    xdotool key a
    ends_within 30 || fail "a key during a decode did not end the slideshow"
    waited=$((($(date +%s%N) - before) / 1000000))
    echo "a key during the decode: the process ended after $waited ms"
    # 0.5 s on an idle machine; generous for a busy one, still well below the decode's seconds.
    [ "$waited" -le 1500 ] || fail "the process ended $waited ms after the key, during a decode"
else
    fail "the 100-megapixel picture was on screen before a key could come (the window waited for its decode)"
fi
stop_saver

# --- Exit triggers ----------------------------------------------------------------------------
# case <name> <key> <left> <right> <move> <clock> <actions...> -- <expect: ends|runs>
# The cursor rests at the right-bottom corner when the show opens, or where $rest_at says.
run_case() {
    local name=$1 key=$2 left=$3 right=$4 move=$5 clock=$6; shift 6
    local expect=${*: -1}
    write_files 1000 "$clock" 0 0 "$key" "$left" "$right" "$move"
    # shellcheck disable=SC2086 # the place is "X Y", two arguments
    xdotool mousemove ${rest_at:-1023 767}
    start_saver || return 0
    while [ "$1" != "--" ]; do
        # shellcheck disable=SC2086 # a move's place is "X Y", two arguments
        case $1 in
            key:*) xdotool key "${1#key:}" ;;
            # One motion at a time: the toolkit merges motions that wait in its queue together.
            move:*) xdotool mousemove ${1#move:}; settled "$saver_window" || true ;;
            click:*) xdotool click "${1#click:}" ;;
        esac
        shift
    done
    if [ "$expect" = ends ]; then
        ends_within 30 || fail "$name: the slideshow did not end"
    else
        still_runs || fail "$name: the slideshow ended"
    fi
    stop_saver
}
# One case per input as the real server delivers it: a modifier key alone, a press of each
# button, a movement the server reports one at a time, and a press where the server gave no
# movement first. Which input ends the show under which setting is the window tests' table
# (tests/slideshow/SaverWindowTest.cpp: exitTriggers; over a cover, ShowHoldTest.cpp).
run_case "Alt alone" 1 0 0 0 0 key:alt -- ends
run_case "left on the picture" 0 1 0 0 0 "move:500 400" click:1 -- ends
run_case "right on the bottom band" 0 0 1 0 0 "move:500 760" click:3 -- ends
run_case "second movement over the picture" 0 0 0 1 0 "move:500 400" "move:520 410" -- ends
# With clicks off, a click over the picture where the cursor rests is no movement: the first
# movement after it only records.
rest_at="500 400" run_case "a click, then the first movement" 0 0 0 1 0 click:1 "move:520 410" -- runs

# --- The preview applet ---------------------------------------------------------------------------
start_host one 152 112 100 100
start_host two 152 112 400 100
# The applets must not hold the hosts' fifos open, or a host would never see its input end.
# shellcheck disable=SC2154 # fd_one, fd_two: opened by start_host (xvfb-lib.sh) through eval
"$app" /p "$(cat "$work/one.id")" {fd_one}>&- {fd_two}>&- & applet_one=$!; pids+=("$applet_one")
"$app" /p "$(cat "$work/two.id")" {fd_one}>&- {fd_two}>&- & applet_two=$!; pids+=("$applet_two")
# Host one at (100, 100): white, the frame from (106, 106) to (228, 144), nothing past the pane.
shows applet 100,100,white 105,105,white 106,106,navy 228,106,navy 106,144,navy \
    228,144,navy 167,106,navy 106,125,navy 107,107,white 227,143,white 229,145,white \
    240,180,white 251,211,white 252,150,black 150,212,black 406,106,navy 528,144,navy ||
    { why applet; fail "the applet's frame or background is wrong"; }
shot="$work/applet.png"
# Inside the frame, the title's left edge lies at x 10 (plus the first glyph's bearing).
box=$(colour_box "$shot" navy 90 118x37+107+107)
read -r left top right bottom <<<"$box" || true
if [ "$box" = none ] || [ "$left" -lt 3 ] || [ "$left" -gt 5 ] || [ "$top" -lt 5 ] || [ "$bottom" -gt 24 ]; then
    fail "the title is not drawn from x 10, y 12 of the pane: navy box $box inside the frame"
fi
# Keys (Alt+F4 among them) and clicks over the applet do nothing: only its host ends it.
applet_window=$(xwininfo -children -id "$(cat "$work/one.id")" | awk '/^ +0x/ {print $1; exit}')
xdotool windowfocus --sync "$applet_window" key a key alt+F4
xdotool mousemove 150 150 click 1 click 3
settled "$applet_window" && kill -0 "$applet_one" 2>/dev/null ||
    fail "a key, Alt+F4 or a click ended the applet"
# The previews run beside a slideshow.
write_files 1000 0 0 0 1 0 0 0
start_saver {fd_one}>&- {fd_two}>&-
kill -0 "$applet_one" 2>/dev/null && kill -0 "$applet_two" 2>/dev/null ||
    fail "a preview ended when a slideshow started"
xdotool key a
ends_within 30 || fail "the slideshow beside the previews did not end"
echo destroy >&"$fd_one"
wait_for_exit "$applet_one" 30 || fail "the applet did not end when its host window was destroyed"
kill -0 "$applet_two" 2>/dev/null || fail "the second applet ended with the first host's window"
eval "exec ${fd_two}>&-" # the host disconnects: the server destroys its window
wait_for_exit "$applet_two" 30 || fail "the applet did not end when its host went away"
wait "$applet_one" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the applet ended with status $status"

for id in 12345 0; do
    start=$(date +%s%N)
    timeout 30 "$app" /p "$id" || fail "/p $id did not end with status 0"
    # "At once": it does not wait for a host that will never come (generous for a busy machine).
    [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 15000 ] || fail "/p $id did not end at once"
done

e2e_end
