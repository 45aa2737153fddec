#!/usr/bin/env bash
# The slideshow on a real GNOME (gnome-shell 43 headless, two virtual monitors): it runs on Wayland
# natively although Xwayland's DISPLAY is named too, the picture lands 1:1 on the primary monitor
# and the other one turns black, every key ends it, also those the shell keeps for itself (Super
# alone opens the overview, Super+A the application grid, Alt+Tab switches windows, Alt+F2 opens
# the command prompt, Print the screenshot tool), and the picture follows the primary monitor that the desktop's own display
# settings (mutter's DisplayConfig) name, also when that changes while the show runs.
# Usage: gnome_show_e2e.sh <quillmere>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/gnome-lib.sh"
gnome_e2e_begin "$@"
program=$1

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$GNOME_USER"
start_gnome_input || { fail "no virtual input"; e2e_end; }

show_gone() { ! kill -0 "$show" 2>/dev/null; }
# picture_on MONITOR: the picture 1:1 in the picture area of MONITOR, and the other black.
picture_on() {
    local other=Meta-0 box
    [ "$1" = Meta-0 ] && other=Meta-1
    gnome_shot "$work/shots/show.png" || return 1
    box=$(gnome_lit "$1" "$work/shots/show.png")
    case $1 in Meta-0) [ "$box" = "640x480+192+145" ] ;; Meta-1) [ "$box" = "640x480+80+61" ] ;; esac &&
        [ "$(gnome_lit "$other" "$work/shots/show.png")" = none ]
}
start_show() {
    as_gnome_user_exec "$app/quillmere" /s >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
    wait_until 30 picture_on "$1" ||
        { fail "no picture on $1 and black beside it ($(gnome_lit Meta-0 "$work/shots/show.png"), $(gnome_lit Meta-1 "$work/shots/show.png")), line ${BASH_LINENO[0]}"; cat "$work/show.log"; return 1; }
}
# back_to_desktop: whatever a key opened in the shell closes again.
back_to_desktop() {
    gnome_query overview off || true
    gnome_send key $KEY_ESC || true
    overview_hidden() { [ "$(gnome_query overview)" = off ]; }
    wait_until 20 overview_hidden || fail "the overview stays open"
}

# Native on Wayland with DISPLAY set: the show is no client of Xwayland.
[ -n "$GNOME_X_DISPLAY" ] || fail "the session names no X display: the native check proves nothing"
if start_show Meta-0; then
    x_windows=$(as_gnome_user xwininfo -root -tree -display "$GNOME_X_DISPLAY" 2>&1 | grep -ci quillmere || true)
    [ "$x_windows" = 0 ] || fail "the show opened $x_windows X11 windows on Xwayland"
    gnome_send key $KEY_ESC
    wait_until 20 show_gone || fail "Esc did not end the show"
fi

# Keys the shell keeps for itself: "name|codes" a line; each ends the show, whatever the shell
# makes of it. (A plain key is Esc above; which keys end the show is the window tests' table,
# tests/slideshow/SaverWindowTest.cpp: exitTriggers.)
while IFS='|' read -r name codes; do
    start_show Meta-0 || continue
    # shellcheck disable=SC2086
    gnome_send key $codes || fail "$name: the desktop refused the key"
    wait_until 20 show_gone || { fail "$name did not end the show"; kill "$show" 2>/dev/null || true; }
    back_to_desktop
done <<KEYS
Super|$KEY_LEFTMETA
Super+A|$KEY_LEFTMETA $KEY_A
Alt+Tab|$KEY_LEFTALT $KEY_TAB
Alt+F2|$KEY_LEFTALT $KEY_F2
Print|$KEY_SYSRQ
KEYS

# The desktop's primary monitor: the second made primary before the show, then the first again
# while it runs.
gnome_query set-primary Meta-1 || fail "the desktop did not take Meta-1 as primary"
primary_is() { gnome_query monitors | grep -q "^$1 .* primary$"; }
wait_until 20 primary_is Meta-1 || fail "Meta-1 did not become primary"
if start_show Meta-1; then
    gnome_query set-primary Meta-0 || fail "the desktop did not take Meta-0 as primary"
    wait_until 30 picture_on Meta-0 ||
        fail "the picture did not follow the primary monitor to Meta-0 ($(gnome_lit Meta-0 "$work/shots/show.png"), $(gnome_lit Meta-1 "$work/shots/show.png"))"
    gnome_send key $KEY_ESC
    wait_until 20 show_gone || fail "Esc did not end the show on the new primary monitor"
fi
e2e_end
