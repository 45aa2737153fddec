#!/usr/bin/env bash
# The slideshow as a screen-saver host's hack, with stand-in host windows of another process:
# "--window-id" in hexadecimal and "-window-id" in decimal draw inside the window and end when it
# is destroyed; it follows the window's size; two "-root" copies with XSCREENSAVER_WINDOW run at
# once; keys and moves leave them running; SIGTERM ends each with status 0; "-root" alone draws
# on the root window; host options used wrongly print the usage, unknown dash switches open
# nothing (status 0, silent), and a malformed XSCREENSAVER_WINDOW is refused; a window on the display's second X screen is drawn on that screen.
# Usage: hack_e2e.sh <quillmere> <foreign host program>
set -euo pipefail
program=$1
host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 1024x768x24

make_app "$program"
write_library 1 # with the clock

# has_clock <file> <region>: some clock-yellow pixel in the region.
has_clock() {
    [ "$(/usr/bin/convert "$1" -crop "$2" +repage -fx 'r>0.6&&g>0.6&&b<0.3' -format '%[fx:mean>0]' info:)" = 1 ]
}

# --- Unknown options, and host options used wrongly ----------------------------------------------
for arguments in "-x" "--help"; do
    set +e
    timeout 20 "$app" $arguments >"$work/out.txt" 2>"$work/err.txt"; status=$?
    set -e
    [ "$status" -eq 0 ] || fail "'$arguments' ended with status $status, not 0"
    [ ! -s "$work/out.txt" ] && [ ! -s "$work/err.txt" ] || fail "'$arguments' printed something"
done
for arguments in "-root -delay 3" "-root -x" "-window-id" "-window-id 12ab"; do
    set +e
    # shellcheck disable=SC2086 # each case is its own argument list
    "$app" $arguments >"$work/out.txt" 2>"$work/err.txt"; status=$?
    set -e
    [ "$status" -eq 1 ] || fail "'$arguments' ended with status $status, not 1"
    grep -q "usage: " "$work/err.txt" || fail "'$arguments' printed no usage"
done
set +e
env -u XSCREENSAVER_WINDOW "$app" -window >/dev/null 2>&1; status=$?
timeout 20 "$app" -window-id 0x7fffffff >/dev/null 2>&1; missing=$?
set -e
[ "$status" -eq 1 ] || fail "-window with nothing to draw into ended with status $status"
[ "$missing" -eq 1 ] || fail "-window-id of no window ended with status $missing"
# A malformed XSCREENSAVER_WINDOW is refused like a window that does not exist: one line, status 1,
# never a fall-back to the root window.
for value in " 0x40000z" "0x40000z" "0x400000 " " 4194304" "window"; do
    set +e
    XSCREENSAVER_WINDOW=$value timeout 20 "$app" -root >/dev/null 2>"$work/err.txt"; status=$?
    set -e
    [ "$status" -eq 1 ] || fail "XSCREENSAVER_WINDOW='$value' ended with status $status, not 1"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "XSCREENSAVER_WINDOW='$value': not one line: $(cat "$work/err.txt")"
done
set +e
env -u DISPLAY "$app" -root >/dev/null 2>&1; status=$?
set -e
[ "$status" -eq 1 ] || fail "-root without a display ended with status $status, not 1"

# --- A preview-sized host window, decimal id, then grown to the screen's size -------------------
start_host pane 300 200 0 0
pane=$(cat "$work/pane.id")
env -u XSCREENSAVER_WINDOW "$app" -window-id "$pane" & small=$!; pids+=("$small")
# 640 x 480 fitted into 300 x 200: 266 x 200 at (17, 0).
box=$(wait_for_box red "17 0 282 199" 20)
[ "$box" = "17 0 282 199" ] || fail "the picture is not fitted into the 300x200 pane: red box $box"
check_pixels "$work/box.png" 5,100,black 295,100,black 150,100,red || fail "the pane is not black around the picture"
has_clock "$work/box.png" 300x200+0+0 && fail "a clock is drawn in the preview-sized window"
xdotool windowsize "$pane" 1024 768
box=$(wait_for_box red "192 145 831 624" 20)
[ "$box" = "192 145 831 624" ] || fail "the hack did not follow its window to the screen's size: red box $box"
for _ in $(seq 1 40); do has_clock "$(shoot grown)" 300x100+724+668 && break; sleep 0.5; done
has_clock "$work/grown.png" 300x100+724+668 || fail "no clock in the right-bottom corner of the screen-sized window"
# shellcheck disable=SC2154 # fd_pane: opened by start_host (xvfb-lib.sh) through eval
echo destroy >&"$fd_pane"
wait_for_exit "$small" 20 || fail "the hack did not end when its window was destroyed"
[ "$(exit_status "$small")" -eq 0 ] || fail "the hack ended with a status other than 0"

# --- A screen-sized host window, hexadecimal id: looks like "/s" --------------------------------
start_host screen 1024 768 0 0
screen=$(printf '0x%x' "$(cat "$work/screen.id")")
env -u XSCREENSAVER_WINDOW "$app" --window-id "$screen" & full=$!; pids+=("$full")
box=$(wait_for_box red "192 145 831 624" 20)
[ "$box" = "192 145 831 624" ] || fail "--window-id $screen: the picture is not at (192, 145) at its own size: $box"
check_pixels "$work/box.png" 0,0,black 1023,767,black 191,300,black 832,300,black ||
    fail "--window-id $screen: not black around the picture"
xdotool key a; xdotool mousemove 10 10; xdotool mousemove 500 500; xdotool click 1
settled_hack "$screen" || fail "the hack in $screen does not answer"
kill -0 "$full" 2>/dev/null || fail "a key, a move or a click ended the hack"
# shellcheck disable=SC2154 # fd_screen: opened by start_host (xvfb-lib.sh) through eval
echo destroy >&"$fd_screen"
wait_for_exit "$full" 20 || fail "--window-id: the hack did not end when its window was destroyed"
[ "$(exit_status "$full")" -eq 0 ] || fail "--window-id: the hack ended with a status other than 0"

# --- Two "-root" copies at once, XSCREENSAVER_WINDOW decimal and hexadecimal ----------------------
start_host left 500 700 0 0
start_host right 500 700 520 0
XSCREENSAVER_WINDOW=$(cat "$work/left.id") "$app" -root & one=$!; pids+=("$one")
XSCREENSAVER_WINDOW=$(printf '0x%x' "$(cat "$work/right.id")") "$app" --root & two=$!; pids+=("$two")
# 640 x 480 fitted into 500 x 700: 500 x 375 at (0, 162), both windows.
box=$(wait_for_box red "0 162 499 536" 20 500x700+0+0)
[ "$box" = "0 162 499 536" ] || fail "the decimal XSCREENSAVER_WINDOW copy: red box $box"
box=$(wait_for_box red "0 162 499 536" 20 500x700+520+0)
[ "$box" = "0 162 499 536" ] || fail "the hexadecimal XSCREENSAVER_WINDOW copy: red box $box"
xdotool key a; xdotool key alt+F4; xdotool mousemove 100 100; xdotool mousemove 700 300; xdotool click 1
settled_hack "$(cat "$work/left.id")" && settled_hack "$(cat "$work/right.id")" ||
    fail "a -root copy does not answer"
kill -0 "$one" 2>/dev/null && kill -0 "$two" 2>/dev/null || fail "input ended a -root copy"
start=$(date +%s)
kill -TERM "$one" "$two"
wait_for_exit "$one" 20 && wait_for_exit "$two" 20 || fail "SIGTERM did not end the -root copies"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "the -root copies took 10 s or more to end on SIGTERM"
[ "$(exit_status "$one")" -eq 0 ] || fail "the decimal copy ended with a status other than 0"
[ "$(exit_status "$two")" -eq 0 ] || fail "the hexadecimal copy ended with a status other than 0"
box=$(wait_for_box red none 10)
[ "$box" = none ] || fail "the hacks' pictures stayed after they ended: red box $box"
# shellcheck disable=SC2154 # fd_left: opened by start_host (xvfb-lib.sh) through eval
echo destroy >&"$fd_left"
# shellcheck disable=SC2154 # fd_right: the same
echo destroy >&"$fd_right"

# --- "-root" with no host: the root window, like "/s"; SIGINT and SIGHUP end it too ---------------
for signal in INT HUP; do
    env -u XSCREENSAVER_WINDOW "$app" -root & bare=$!; pids+=("$bare")
    box=$(wait_for_box red "192 145 831 624" 20)
    [ "$box" = "192 145 831 624" ] || fail "-root on the root window: red box $box"
    kill "-$signal" "$bare"
    wait_for_exit "$bare" 20 || fail "SIG$signal did not end the hack"
    [ "$(exit_status "$bare")" -eq 0 ] || fail "SIG$signal: status other than 0"
done

# --- SIGSTOP and SIGCONT: one late tick, no catch-up burst ---------------------------------------
# Red, green, blue in turn every 6 s. Stopped for 20 s right after green came, three ticks fall due:
# after SIGCONT one late tick shows blue at once; a burst of three would land on green again, and
# blue would come only with the next regular tick, 6 s later.
for colour in red:255,0,0 green:0,255,0 blue:0,0,255; do
    /usr/bin/convert -size 64x64 "xc:rgb(${colour#*:})" -quality 100 "$work/${colour%%:*}.jpg"
done
# every 6 s, in order, no clock
write_show_files "$work/app" 6 0 0 0 0 1 1 1 1 "$work/red.jpg" "$work/green.jpg" "$work/blue.jpg"
centre() { # the colour at the screen's centre: red, green, blue or other
    local r g b
    IFS=, read -r r g b <<<"$(pixel_at 512 384)"
    if [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ]; then echo red
    elif [ "$g" -gt 200 ] && [ "$r" -lt 60 ] && [ "$b" -lt 60 ]; then echo green
    elif [ "$b" -gt 200 ] && [ "$r" -lt 60 ] && [ "$g" -lt 60 ]; then echo blue
    else echo other; fi
}
wait_for_centre() { # <colour> <seconds>
    for _ in $(seq 1 $(($2 * 10))); do [ "$(centre)" = "$1" ] && return 0; sleep 0.1; done
    return 1
}
env -u XSCREENSAVER_WINDOW "$app" -root & paused=$!; pids+=("$paused")
wait_for_centre red 20 || fail "the first picture did not show"
wait_for_centre green 20 || fail "the second picture did not come"
kill -STOP "$paused"
sleep 20 # the stop itself (the stimulus, not a wait), during which three ticks fall due
kill -CONT "$paused"
resumed=$(date +%s%N)
wait_for_centre blue 20 || fail "no tick after SIGCONT"
waited=$(( ($(date +%s%N) - resumed) / 1000000 ))
[ "$waited" -lt 4500 ] || fail "the late tick came ${waited} ms after SIGCONT: a burst landed on green"
kill -TERM "$paused"
wait_for_exit "$paused" 20 || fail "SIGTERM did not end the resumed hack"

# --- A host window on the display's second X screen ---------------------------------------------
# XSCREENSAVER_WINDOW names screen 1's root while DISPLAY names screen 0: the show is drawn on
# screen 1, and nothing of it on screen 0.
stop_xvfb
start_xvfb 1024x768x24 1024x768x24
write_library 0
second_root=$(xwininfo -root -display "$DISPLAY.1" | awk '/Window id:/ {print $4}')
XSCREENSAVER_WINDOW=$second_root "$app" -root & other=$!; pids+=("$other")
box=$(DISPLAY=$DISPLAY.1 wait_for_box red "192 145 831 624" 20)
[ "$box" = "192 145 831 624" ] || fail "the hack in screen 1's root window: red box $box on screen 1"
box=$(colour_box "$(shoot first_screen)" red 60)
[ "$box" = none ] || fail "the hack in screen 1's root window drew on screen 0: red box $box"
kill -TERM "$other"
wait_for_exit "$other" 20 || fail "SIGTERM did not end the hack on screen 1"
[ "$(exit_status "$other")" -eq 0 ] || fail "the hack on screen 1 ended with a status other than 0"

e2e_end
