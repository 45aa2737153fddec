#!/usr/bin/env bash
# The program in a Wayland session, under a private headless sway: the slideshow and the settings
# dialog run on Wayland natively even with an X display named too, the picture lands 1:1 in the
# picture area of the first output, the configured key, movement and click end it, and a host's
# hack, which needs X11, says so in one line when there is no X display.
# Usage: wayland_e2e.sh <quillmere> <wayland_pointer>
set -euo pipefail
program=$1
POINTER_PROGRAM=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/sway-lib.sh"
e2e_begin
before_cleanup() { stop_sway; }
start_sway "$work" || { fail "no compositor"; e2e_end; }

app=$work/app
mkdir -p "$app"
cp "$program" "$app/quillmere"
cp "$POINTER_PROGRAM" "$work/wayland_pointer"
POINTER_PROGRAM=$work/wayland_pointer
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"

# write_files <key> <left> <right> <move>: the red picture, 1000 s interval, no clock.
write_files() {
    write_show_files "$app" 1000 0 0 0 0 "$1" "$2" "$3" "$4" "$work/red.jpg"
    chown -R "$SWAY_USER" "$app"
}

# start_show: "/s" as a Wayland session starts it, with an X display named that does not exist:
# a program that went through X11 would fail.
start_show() {
    as_sway_user env DISPLAY=:97 "$app/quillmere" /s >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
    picture_shown() { shot HEADLESS-1 "$work/out1.png" && [ "$(lit_box "$work/out1.png")" = "$1" ]; }
    wait_until 30 picture_shown "640x480+192+145" ||
        { fail "no picture 1:1 in the picture area (lit: $(lit_box "$work/out1.png"))"; return 1; }
}
show_gone() { ! kill -0 "$show" 2>/dev/null; }
show_running() { kill -0 "$show" 2>/dev/null; }

start_pointer "$work"
pointer_to 500 400

# The picture, then the configured key.
write_files 1 0 0 0
if start_show; then
    key Escape
    wait_until 20 show_gone || fail "a key did not end the show"
fi

# Movement: the first does not end the show, the next does.
write_files 0 0 0 1
if start_show; then
    pointer_to 510 410
    echo sync >&9
    wait_until 10 grep -q ok "$work/pointer.out" || fail "the pointer does not answer"
    show_running || fail "the first movement ended the show"
    pointer_to 700 500
    wait_until 20 show_gone || fail "the second movement did not end the show"
fi

# A left click, with movement off.
write_files 0 1 0 0
if start_show; then
    pointer_click 1
    wait_until 20 show_gone || fail "a click did not end the show"
fi

# The settings dialog as an ordinary Wayland (xdg-shell) window.
as_sway_user env DISPLAY=:97 "$app/quillmere" /c >"$work/dialog.log" 2>&1 &
dialog=$!
pids+=("$dialog")
dialog_window() {
    as_sway_user swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == "Quillmere [settings]" and n.get("shell") == "xdg_shell":
        return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)'
}
wait_until 30 dialog_window || fail "no settings dialog as a Wayland window"
kill "$dialog" 2>/dev/null || true

# A host's hack needs an X display: one line and status 1 without one.
status=0
as_sway_user "$app/quillmere" -root >"$work/hack.out" 2>"$work/hack.err" || status=$?
[ "$status" -eq 1 ] || fail "the hack without an X display ended with $status"
[ "$(wc -l <"$work/hack.err")" -eq 1 ] || fail "the hack said: $(cat "$work/hack.err")"

e2e_end
