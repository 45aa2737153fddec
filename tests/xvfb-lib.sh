# Shared helpers for the end-to-end tests: a private Xvfb with no window manager.
# Source this file, then call start_xvfb; stop_xvfb in an EXIT trap.

start_xvfb() {
    local size=${1:-1024x768x24}
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    # The server picks a free display itself and tells which: tests that start servers at the same
    # time can never end up sharing one.
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/display" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    if wait_until 60 test -s "$XDG_RUNTIME_DIR/display"; then
        export DISPLAY=":$(head -n1 "$XDG_RUNTIME_DIR/display")"
        unset QT_QPA_PLATFORM
        wait_until 60 xdpyinfo_quiet && return 0
    fi
    echo "could not start Xvfb" >&2
    return 1
}
xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait "${XVFB_PID:-}" 2>/dev/null || true
    [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
}

# Prints the id of the first visible window whose name matches the regex, waiting up to $2 s.
wait_for_window() {
    local pattern=$1 seconds=${2:-10} i id
    for i in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# wait_until SECONDS COMMAND...: runs the command every 0.2 s until it succeeds, for at most SECONDS.
# The bound is generous on purpose: it only runs out when the awaited state never comes.
wait_until() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# settled WINDOW: returns once the window's owner has handled every input sent to it before
# (tests/support/PingWindow.cpp); fails when the window or its owner is gone. PING_WINDOW names the
# built x11_ping_window program.
settled() {
    "${PING_WINDOW:?PING_WINDOW names the x11_ping_window program}" "$1" 30
}

# Waits up to $2 s for process $1 to end.
wait_for_exit() {
    local pid=$1 seconds=${2:-10} i
    for i in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The colour of one screen pixel as "r,g,b" (0..255).
pixel_at() {
    /usr/bin/convert x:root -depth 8 -crop "1x1+$1+$2" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
