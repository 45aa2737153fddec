#!/usr/bin/env bash
# The program on Debian 12's Weston 10 (headless backend, pixman renderer, one 1024 x 768 output),
# as an unprivileged user with a runtime folder of its own, with an X display set too: `/s` runs
# natively on Wayland as a full-screen window showing the picture 1:1, and ends on SIGTERM. Weston
# offers no idle interface (neither ext-idle-notify-v1 nor org_kde_kwin_idle), so the idle watcher
# ends with status 1 and one line that sends no one to an idle daemon, and swayidle indeed fails
# there. (Its headless backend has no seat, so input cannot be tried here.)
# Usage: weston_e2e.sh <quillmere>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
WESTON_USER=${WESTON_USER:-quillmere-kde}
e2e_begin

weston_processes() { session_processes "$WESTON_USER" "$work/runtime"; }
before_cleanup() {
    local p
    [ "$failures" -eq 0 ] || tail -n 20 "$work/weston.log" 2>/dev/null
    for p in $(weston_processes); do kill "$p" 2>/dev/null; done
}
# The X display the show must pass over for Wayland.
start_xvfb 800x600x24 || { fail "no X server"; e2e_end; }

ensure_system_user "$WESTON_USER"
xhost "+SI:localuser:$WESTON_USER" >/dev/null
chmod 755 "$work"
mkdir -p "$work/home" "$work/runtime" "$work/app"
cp "$program" "$work/app/quillmere"
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
write_show_files "$work/app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
chown -R "$WESTON_USER" "$work/home" "$work/runtime" "$work/app"
chmod 700 "$work/runtime"
as_weston_user() {
    exec setpriv --reuid="$WESTON_USER" --regid="$(id -g "$WESTON_USER")" --init-groups env -i \
        PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        WAYLAND_DISPLAY=wayland-weston DISPLAY="$DISPLAY" TZ=UTC LC_ALL=C "$@"
}
# --debug lets weston-screenshooter take pictures.
(as_weston_user weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket=wayland-weston --debug) >"$work/weston.log" 2>&1 &
pids+=("$!")
wait_until 60 test -S "$work/runtime/wayland-weston" || { fail "Weston did not start"; e2e_end; }
# weston_lit: "WxH+X+Y" of what is lit on the output.
weston_lit() {
    rm -f "$work/home"/wayland-screenshot-*.png
    # shellcheck disable=SC2016 # $HOME is the compositor user's, expanded by its shell
    (as_weston_user sh -c 'cd "$HOME" && exec timeout 60 weston-screenshooter') >/dev/null 2>&1 &&
        lit_box "$(ls "$work/home"/wayland-screenshot-*.png | head -n1)"
}
picture_shown() { [ "$(weston_lit)" = "640x480+192+145" ]; }

# --- The idle watcher names no idle daemon, and swayidle fails here -------------------------------
status=0
(as_weston_user timeout 60 "$work/app/quillmere" --idle-after 1m) >"$work/watcher.log" 2>&1 ||
    status=$?
[ "$status" -eq 1 ] || fail "the watcher ended with $status, not 1: $(cat "$work/watcher.log")"
[ "$(wc -l <"$work/watcher.log")" -eq 1 ] && grep -q "no idle source" "$work/watcher.log" ||
    fail "the watcher did not say in one line that there is no idle source: $(cat "$work/watcher.log")"
! grep -qiE "swayidle|hypridle|xss-lock" "$work/watcher.log" ||
    fail "the watcher names an idle daemon: $(cat "$work/watcher.log")"
status=0
(as_weston_user timeout 30 swayidle timeout 5 true) >"$work/swayidle.log" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
    fail "swayidle did not fail at once on Weston (status $status): $(cat "$work/swayidle.log")"

# --- /s natively, full screen, the picture 1:1; SIGTERM ends it -----------------------------------
(as_weston_user env WAYLAND_DEBUG=client "$work/app/quillmere" /s) >"$work/show.log" 2>&1 &
show=$!
pids+=("$show")
wait_until 60 picture_shown || fail "no picture 1:1 on Weston's output (lit: $(weston_lit))"
grep -q 'xdg_toplevel@[0-9]*\.set_fullscreen' "$work/show.log" ||
    fail "the show made no full-screen Wayland window with DISPLAY=$DISPLAY set"
kill "$show"
wait_for_exit "$show" 30 || fail "SIGTERM did not end the show"
e2e_end
