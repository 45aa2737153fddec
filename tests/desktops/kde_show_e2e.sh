#!/usr/bin/env bash
# The slideshow on the real KDE Plasma compositor (kwin_wayland 5.27, virtual backend, two outputs
# of 1024 x 768, Virtual-0 left of Virtual-1) with its Xwayland's DISPLAY set: the show runs
# natively on Wayland, the picture 1:1 on the desktop's primary output and the other output black
# over the window that was there; the pointer is hidden over both; a key ends it with the pointer
# on either output. The primary output comes from KWin (kde_output_order_v1): made primary
# through Plasma's display settings (kscreen-doctor) while the show runs, the second output gets
# the picture and the first turns black; a show started then opens there.
# Usage: kde_show_e2e.sh <quillmere> <kde_fake_input>
set -euo pipefail
program=$1
KDE_FAKE_INPUT=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/kde-lib.sh"
kde_e2e_begin

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$KDE_USER"
x_answers() { kde_run xdpyinfo >/dev/null 2>&1; }
[ -n "$KDE_X_DISPLAY" ] && wait_until 60 x_answers ||
    fail "KWin's Xwayland does not answer on DISPLAY=$KDE_X_DISPLAY"

picture_box=640x480+192+145 # the picture centred in the picture area of a 1024 x 768 output
# lit_on OUTPUT BOX [cursor]: what is lit on OUTPUT is BOX ("none": black).
# shellcheck disable=SC2086 # the optional "cursor" is passed only when given
lit_on() { kde_shot "$1" "$work/$1.png" ${3:-} && [ "$(lit_box "$work/$1.png")" = "$2" ]; }
# lit_near OUTPUT X Y: something is lit, the pointer drawn in, within 24 pixels right of and below
# (X, Y) of OUTPUT: where the pointer's arrow is drawn.
lit_near() {
    kde_shot "$1" "$work/near.png" cursor &&
        [ "$(/usr/bin/convert "$work/near.png" -crop "24x24+$2+$3" +repage -fuzz 10% -trim \
            -format '%w' info: 2>/dev/null)" -gt 1 ]
}
show_running_now() { kill -0 "$show" 2>/dev/null; }

# start_show WHAT: `quillmere /s` as the session's user, its Wayland requests logged.
start_show() {
    (as_kde_user env WAYLAND_DEBUG=client "$app/quillmere" /s) >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
}
# end_show WHAT: a key ends the show.
end_show() {
    kde_key
    wait_for_exit "$show" 30 || fail "$1: a key did not end the show"
}

# --- Something on the second output that the show must cover; the pointer over it, drawn ---------
kde_input move 1536 600
kde_input_sync
(as_kde_user "$app/quillmere" /c) >"$work/window.log" 2>&1 &
pids+=("$!")
wait_until 60 eval '! lit_on Virtual-1 none' || fail "the window on the second output never showed"
lit_near Virtual-1 512 600 || fail "the pointer is not drawn before the show"

# --- Native, picture on the primary output, the other black, pointer hidden, keys end it ----------
start_show
wait_until 30 lit_on Virtual-0 "$picture_box" ||
    fail "no picture 1:1 on the primary output (lit: $(lit_box "$work/Virtual-0.png"))"
wait_until 30 lit_on Virtual-1 none cursor ||
    fail "the second output is not black, pointer hidden (lit: $(lit_box "$work/Virtual-1.png"))"
grep -q 'xdg_toplevel@[0-9]*\.set_fullscreen' "$work/show.log" ||
    fail "the show made no full-screen Wayland window with DISPLAY=$KDE_X_DISPLAY set"
kde_input move 512 700
kde_input_sync
wait_until 30 lit_on Virtual-0 "$picture_box" cursor || fail "the pointer shows over the picture"
show_running_now || fail "movement ended the show"
end_show "pointer on the primary output"

start_show
wait_until 30 lit_on Virtual-0 "$picture_box" || fail "the second show has no picture"
kde_input move 1536 300
kde_input_sync
end_show "pointer on the second output"

# --- The desktop's primary output, changed while the show runs --------------------------------
start_show
wait_until 30 lit_on Virtual-0 "$picture_box" || fail "the third show has no picture"
kde_make_primary Virtual-1 || fail "kscreen-doctor could not make Virtual-1 primary"
[ "$(kde_primary)" = Virtual-1 ] || fail "KWin has $(kde_primary) as primary, not Virtual-1"
wait_until 30 lit_on Virtual-1 "$picture_box" ||
    fail "the picture did not follow the primary output (lit: $(lit_box "$work/Virtual-1.png"))"
wait_until 30 lit_on Virtual-0 none ||
    fail "the old primary output is not black (lit: $(lit_box "$work/Virtual-0.png"))"
end_show "after the primary changed"

start_show
wait_until 30 lit_on Virtual-1 "$picture_box" ||
    fail "a show started with Virtual-1 primary is not there (lit: $(lit_box "$work/Virtual-1.png"))"
wait_until 30 lit_on Virtual-0 none || fail "the first output is not black with Virtual-1 primary"
end_show "on the second primary"
e2e_end
