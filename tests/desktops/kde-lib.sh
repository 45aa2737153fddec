# shellcheck shell=bash disable=SC2154 # $work: the sourcing test's (e2e_begin)
# The real KDE Plasma compositor for the end-to-end tests: Debian's kwin_wayland on its virtual
# backend (no GPU, no input devices) with a rootless Xwayland, as an unprivileged user with a
# session bus and a runtime folder of its own, and optionally Debian's powerdevil in that session
# as Plasma runs it. Input comes from KWin's fake input (kde_fake_input), screenshots from
# org.kde.KWin.ScreenShot2 (kde_screenshot.py); KWin runs with its permission checks off for both.
# Sourcing it sources tests/xvfb-lib.sh (the frame, waiting, pictures); call kde_e2e_begin, which
# ends everything it started at exit.
# shellcheck source=../xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-lib.sh"

# The compositor's user; one of its own, so that a test of another compositor never sees its
# processes.
KDE_USER=${KDE_USER:-quillmere-kde}
KDE_HERE=$(dirname "${BASH_SOURCE[0]}")
POWERDEVIL=/usr/lib/x86_64-linux-gnu/libexec/org_kde_powerdevil

# as_kde_user COMMAND...: COMMAND as the compositor's user, a client of it and of its session bus,
# with DISPLAY naming its Xwayland. The subshell, setpriv and env each exec the next, so that in
# the background ("(as_kde_user ...) &") $! is the program's own process id.
as_kde_user() {
    exec setpriv --reuid="$KDE_USER" --regid="$(id -g "$KDE_USER")" --init-groups env -i \
        PATH=/usr/bin:/bin HOME="$KDE_HOME" XDG_RUNTIME_DIR="$KDE_RUNTIME" TZ=UTC LC_ALL=C \
        DBUS_SESSION_BUS_ADDRESS="$KDE_BUS" WAYLAND_DISPLAY="$KDE_DISPLAY" \
        DISPLAY="${KDE_X_DISPLAY:-}" XDG_CONFIG_HOME="$KDE_HOME/.config" "$@"
}
# kde_run COMMAND...: the same in the foreground.
kde_run() { (as_kde_user "$@"); }

# kde_call ARGS...: `busctl --user call ARGS` on the session's bus, bounded.
kde_call() { kde_run busctl --user --timeout=10 call "$@" 2>/dev/null; }
kde_name_owned() { kde_run busctl --user --timeout=10 status "$1" >/dev/null 2>&1; }

# start_kwin FOLDER [WIDTH HEIGHT [COUNT]]: the session bus, then KWin with COUNT outputs (2) of
# WIDTH x HEIGHT (1024 x 768), Virtual-0 left of Virtual-1, and its Xwayland; FOLDER is made
# readable by the user. Sets KDE_DISPLAY, KDE_X_DISPLAY, KDE_BUS, KDE_HOME, KDE_RUNTIME.
start_kwin() {
    local folder=$1 width=${2:-1024} height=${3:-768} count=${4:-2}
    ensure_system_user "$KDE_USER" || return 1
    chmod 755 "$folder"
    KDE_HOME=$folder/home KDE_RUNTIME=$folder/runtime KDE_DISPLAY=wayland-kde KDE_X_DISPLAY=''
    KDE_BUS=unix:path=$KDE_RUNTIME/bus
    mkdir -p "$KDE_HOME/.config" "$KDE_RUNTIME" "$folder/bin"
    # The packaged binary carries a file capability (cap_sys_resource), which a container may
    # refuse to exec; a plain copy of the same name runs the same program.
    cp /usr/bin/kwin_wayland "$folder/bin/kwin_wayland"
    cp "$KDE_HERE/kde_screenshot.py" "$folder/bin/"
    # The input helper too: the build folder it comes from may be closed to KWin's user.
    cp "${KDE_FAKE_INPUT:?KDE_FAKE_INPUT names the kde_fake_input program}" "$folder/bin/kde_fake_input"
    KDE_BIN=$folder/bin
    # KWin starts this as its session: it tells the Xwayland display KWin chose, and lives as
    # long as the test.
    # shellcheck disable=SC2016 # expanded by the session script, not here
    printf '#!/bin/sh\necho "$DISPLAY" >"$XDG_RUNTIME_DIR/x-display"\nexec sleep 100000\n' \
        >"$folder/bin/kde-session"
    chmod 755 "$folder/bin" "$folder/bin/"*
    # The screen locker neither locks by itself after its idle time nor on resume: a test locks
    # when it means to.
    printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$KDE_HOME/.config/kscreenlockerrc"
    chown -R "$KDE_USER" "$KDE_HOME" "$KDE_RUNTIME"
    chmod 700 "$KDE_RUNTIME"
    (as_kde_user dbus-daemon --session --nofork --address="$KDE_BUS") >"$folder/bus.log" 2>&1 &
    KDE_BUS_PID=$!
    wait_until 30 test -S "$KDE_RUNTIME/bus" || { echo "no session bus" >&2; return 1; }
    (as_kde_user env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_QPA_PLATFORM=offscreen "$folder/bin/kwin_wayland" --virtual --width "$width" \
        --height "$height" --output-count "$count" --socket "$KDE_DISPLAY" --xwayland \
        --exit-with-session "$folder/bin/kde-session") >"$folder/kwin.log" 2>&1 &
    KWIN_PID=$!
    kwin_up() { test -s "$KDE_RUNTIME/x-display" && kde_name_owned org.kde.KWin.ScreenShot2; }
    if ! wait_until 90 kwin_up; then
        echo "KWin did not start:" >&2
        cat "$folder/kwin.log" >&2
        return 1
    fi
    KDE_X_DISPLAY=$(head -n1 "$KDE_RUNTIME/x-display")
}

# kde_processes: the ids of every process of this session (known by its runtime folder: another
# test may run a KWin of its own as the same user).
kde_processes() { session_processes "$KDE_USER" "${KDE_RUNTIME:-}"; }

stop_kwin() {
    [ -n "${KDE_INPUT_PID:-}" ] && { exec 8>&-; kill "$KDE_INPUT_PID" 2>/dev/null; }
    [ -n "${KWIN_PID:-}" ] && kill "$KWIN_PID" 2>/dev/null
    [ -n "${KWIN_PID:-}" ] && wait_for_exit "$KWIN_PID" 20
    local p
    for p in $(kde_processes); do kill "$p" 2>/dev/null; done
    [ -n "${KDE_BUS_PID:-}" ] && kill "$KDE_BUS_PID" 2>/dev/null
    KDE_INPUT_PID='' KWIN_PID='' KDE_BUS_PID=''
    return 0
}

# kde_e2e_begin [WIDTH HEIGHT [COUNT]]: the end-to-end frame (e2e_begin) with KWin started in
# $work and ended at exit, and its fake input ready; a KWin that does not start ends the script as
# a failure.
kde_e2e_begin() {
    e2e_begin
    before_cleanup() { stop_kwin; }
    start_kwin "$work" "$@" || { fail "no KWin"; e2e_end; exit 1; }
    start_kde_input "$work" || { fail "no fake input"; e2e_end; exit 1; }
}

# start_powerdevil: Debian's powerdevil in the session, as Plasma starts it; returns once its
# policy agent is on the bus. (Without a system bus it finds no battery and no logind, which its
# inhibitions do not need.)
start_powerdevil() {
    (as_kde_user env QT_QPA_PLATFORM=wayland "$POWERDEVIL") >"$work/powerdevil.log" 2>&1 &
    pids+=("$!")
    wait_until 60 kde_name_owned org.kde.Solid.PowerManagement.PolicyAgent ||
        { echo "powerdevil did not start:" >&2; cat "$work/powerdevil.log" >&2; return 1; }
}

# start_kde_input FOLDER: the fake input client, fed through descriptor 8.
start_kde_input() {
    local fifo=$1/kde-input.fifo
    rm -f "$fifo"
    mkfifo "$fifo"
    chmod 644 "$fifo"
    (as_kde_user "$KDE_BIN/kde_fake_input") \
        <"$fifo" >"$1/kde-input.out" 2>&1 &
    KDE_INPUT_PID=$!
    exec 8>"$fifo"
    kde_input_sync
}
# kde_input COMMAND: one command of kde_fake_input (move X Y, nudge, click N, key CODE).
kde_input() { echo "$*" >&8; }
# kde_input_sync: returns once KWin has handled every input sent before.
kde_input_sync() {
    local before
    before=$(grep -c '^ok$' "$work/kde-input.out" 2>/dev/null)
    echo sync >&8
    synced() { [ "$(grep -c '^ok$' "$work/kde-input.out" 2>/dev/null)" -gt "${before:-0}" ]; }
    wait_until 30 synced
}
# kde_key [CODE]: one key press (Space unless given), as a keyboard gives it.
kde_key() { kde_input key "${1:-57}"; kde_input_sync; }

# kde_shot OUTPUT FILE [cursor]: a screenshot of one output (Virtual-0, Virtual-1) in its device
# pixels; with "cursor", the pointer drawn in.
kde_shot() {
    rm -f "$KDE_HOME/shot.png"
    # shellcheck disable=SC2086 # the optional third word is passed only when given
    kde_run timeout 60 /usr/bin/python3 "$KDE_BIN/kde_screenshot.py" "$1" "$KDE_HOME/shot.png" \
        ${3:-} &&
        mv "$KDE_HOME/shot.png" "$2"
}

# kde_make_primary OUTPUT: makes OUTPUT the desktop's primary output, as Plasma's display settings
# do (kscreen-doctor, through KWin's output management).
kde_make_primary() {
    kde_run env QT_QPA_PLATFORM=wayland timeout 60 kscreen-doctor "output.$1.priority.1" \
        >/dev/null 2>&1
}
# kde_primary: the name of the output KWin has as primary (priority 1).
kde_primary() {
    kde_run env QT_QPA_PLATFORM=wayland timeout 60 kscreen-doctor -o 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' | awk '/^Output:/ && / priority 1 / { print $3 }'
}

# The red picture of red_show_app 1:1 in the middle of the primary output Virtual-0 (1024 x 768);
# the screenshot is left in $work/out.png.
kde_picture_shown() { kde_shot Virtual-0 "$work/out.png" && [ "$(lit_box "$work/out.png")" = "640x480+192+145" ]; }

# kde_locker METHOD: calls KWin's screen locker (org.freedesktop.ScreenSaver) and prints its answer.
kde_locker() { kde_call org.freedesktop.ScreenSaver /ScreenSaver org.freedesktop.ScreenSaver "$@"; }
# Whether KWin's lock screen is up.
kde_locked() { [ "$(kde_locker GetActive)" = "b true" ]; }
