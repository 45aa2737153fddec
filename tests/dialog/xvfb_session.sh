# shellcheck shell=bash
# Sourced by the dialog's Xvfb scripts: a private X server, a private runtime folder, the program
# copied beside a test library, and helpers that read the screen back.
#   XVFB_DISPLAY   display number to use (default: the first free one)
#   PROGRAM        the built quillmere program
#   MAKE_LIBRARY   the make_fixture_library tool
#   WORK           a scratch folder (emptied)

CONVERT=/usr/bin/convert
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb-lib.sh"

start_session() {
    # shellcheck disable=SC2153 # WORK: the sourcing script's (above), not a misspelt $work
    rm -rf "$WORK"
    mkdir -p "$WORK/app" "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    export TZ=UTC LC_ALL=C LANG=C
    # The user's own photo folder list is not the test's.
    export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
    cp "$PROGRAM" "$WORK/app/quillmere"
    if [ -z "${XVFB_DISPLAY:-}" ]; then
        start_xvfb || return 1
        rm -rf "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR="$WORK/runtime"
        return 0
    fi
    export XDG_RUNTIME_DIR="$WORK/runtime"
    export DISPLAY=":$XVFB_DISPLAY"
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until 60 xdpyinfo_quiet && return 0
    echo "Xvfb did not start on $DISPLAY" >&2
    return 1
}

stop_session() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}

# make_library WxH... : the library beside the program.
make_library() {
    "$MAKE_LIBRARY" "$WORK/app/quillmere.cfl" "$@"
}

start_dialog() {
    "$WORK/app/quillmere" /c >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    DIALOG=$(wait_for_window '^Quillmere \[settings\]$') || return 1
    # shellcheck disable=SC2034 # WIN_X, WIN_Y: for the sourcing script
    read -r WIN_X WIN_Y < <(window_origin "$DIALOG")
}

# wait_for_window NAME-REGEX: prints the id of the first visible window whose name matches, once
# its owner has handled everything sent to it so far.
wait_for_window() {
    local id
    if wait_until 30 visible_window "$1" >/dev/null; then
        id=$(visible_window "$1")
        settled "$id" || true
        echo "$id"
        return 0
    fi
    echo "no window named $1" >&2
    return 1
}
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .
}

window_origin() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# click_at X Y [WINDOW]: a left click at screen coordinates; with WINDOW, returns once that window's
# owner has handled it.
click_at() {
    xdotool mousemove "$1" "$2" click 1
    [ -z "${3:-}" ] || settled "$3" || true
}

# press_in WINDOW KEY... : keys for a window that has the pointer and the focus.
press_in() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
    settled "$window" || true
}

root_shot() {
    import -window root "$1"
}

# dark_box IMAGE X Y W H : the bounding box "x y w h" (screen coordinates) of the pixels inside
# the region whose blue channel is below 100; prints nothing when there are none.
dark_box() {
    "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -channel B -separate +channel -threshold 39% -negate \
        -format '%@' info: |
        awk -v ox="$2" -v oy="$3" -F'[x+]' 'NF==4 && $1>0 {print $3+ox, $4+oy, $1, $2}'
}

wait_for_exit() {
    if wait_until 30 app_gone; then
        wait "$APP_PID"
        APP_PID=
        return 0
    fi
    echo "the program did not end" >&2
    return 1
}
app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }
