#!/usr/bin/env bash
# The full-screen slideshow holds the keyboard and every monitor on a real server: a key ends it
# after another client's window has taken the input focus; on a two-monitor desktop nothing of the
# desktop shows on the second monitor, the mouse there reaches the show, and the server's news of
# monitors removed or added is followed (the picture too, when the primary one goes). Which input over a
# cover ends the show, and which outputs get covers as they come and go, is the fast tests'
# (tests/slideshow/ShowHoldTest.cpp).
# Usage: show_hold_e2e.sh <quillmere> <foreign host program>
set -euo pipefail
program=$1
host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 2048x768x24

make_app "$program"
write_library 0
# The desktop: a white root window, two monitors side by side, the left one primary.
xsetroot -solid white
xrandr --setmonitor '*LEFT' 1024/271x768/203+0+0 none
xrandr --setmonitor RIGHT 1024/271x768/203+1024+0 none

# set_triggers <key> <left> <right> <move>
set_triggers() {
    python3 - "$work/app/quillmere.cfx" "$@" <<'PY'
import struct, sys
path, triggers = sys.argv[1], [int(v) for v in sys.argv[2:]]
data = bytearray(open(path, 'rb').read())
data[8 + 5 * 4:8 + 9 * 4] = struct.pack('<4i', *triggers)
open(path, 'wb').write(data)
PY
}

start_saver() {
    "$app" /s >"$work/saver.log" 2>&1 & saver=$!
    pids+=("$saver")
    saver_window=$(wait_for_window '^Quillmere$' 30) || { fail "no slideshow window"; return 1; }
    box=$(wait_for_box red "192 145 831 624" 20 1024x768+0+0)
    [ "$box" = "192 145 831 624" ] || fail "the show is not on the primary monitor: red box $box"
}

# The second monitor: not one pixel of the white desktop (every 8th pixel checked).
right_is_black() {
    /usr/bin/convert "$1" -crop 1024x768+1024+0 +repage -depth 8 "$work/right.ppm"
    python3 - "$work/right.ppm" <<'PY'
import sys
raw = open(sys.argv[1], 'rb').read()
parts = raw.split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
lit = sum(1 for y in range(0, height, 8) for x in range(0, width, 8)
          if max(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) > 40)
sys.exit(1 if lit else 0)
PY
}

wait_right() { # wait_right black|shown <seconds>
    for _ in $(seq 1 $(($2 * 2))); do
        if right_is_black "$(shoot right)"; then [ "$1" = black ] && return 0
        else [ "$1" = shown ] && return 0; fi
        sleep 0.5
    done
    return 1
}

# --- Keys end the show whatever window has the focus ----------------------------------------------
set_triggers 1 0 0 0
xdotool mousemove 1000 700
start_saver
wait_right black 20 || fail "the desktop shows on the second monitor during the show"
start_host other 200 100 1200 600
other=$(cat "$work/other.id")
for _ in $(seq 1 100); do
    xdotool windowfocus "$other" 2>/dev/null || true
    [ "$(xdotool getwindowfocus)" = "$other" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not take the focus"
xdotool key a
wait_for_exit "$saver" 20 || fail "a key did not end the show while another window had the focus"
[ "$(exit_status "$saver")" -eq 0 ] || fail "the show ended with a status other than 0"
# shellcheck disable=SC2154 # fd_other: opened by start_host (xvfb-lib.sh) through eval
echo destroy >&"$fd_other"
wait_right shown 20 || fail "the second monitor stayed covered after the show"

# --- The mouse over the second monitor reaches the show ------------------------------------------
set_triggers 0 0 0 1
xdotool mousemove 1500 700
start_saver
xdotool mousemove 1500 300
settled "$saver_window" || true
kill -0 "$saver" 2>/dev/null || fail "the first movement over the second monitor ended the show"
xdotool mousemove 1520 310
wait_for_exit "$saver" 20 || fail "a second movement over the second monitor did not end the show"

# --- Monitors removed and added during the show ------------------------------------------------------
set_triggers 1 0 0 0
xdotool mousemove 500 400
start_saver
wait_right black 20 || fail "the second monitor is not covered"
xrandr --delmonitor RIGHT
wait_right shown 20 || fail "the cover stayed after its monitor was removed"
xrandr --setmonitor RIGHT 1024/271x768/203+1024+0 none
wait_right black 20 || fail "a monitor added during the show was not covered"
# The primary monitor goes: the picture moves to the primary screen the server reports then rather
# than staying where no monitor is. (With no monitor left on it, Xvfb reports its whole screen, the
# output's own monitor, as the primary one: the picture is centred across both halves.)
xrandr --delmonitor LEFT
box=$(wait_for_box red "704 145 1343 624" 20)
[ "$box" = "704 145 1343 624" ] || fail "the picture did not follow the primary screen: red box $box"
kill -TERM "$saver"
wait_for_exit "$saver" 20 || fail "SIGTERM did not end the show"
[ "$(exit_status "$saver")" -eq 0 ] || fail "SIGTERM: status other than 0"

e2e_end
