# Shared helpers for the end-to-end tests: a private Xvfb with no window manager.
# Source this file, then call start_xvfb; stop_xvfb in an EXIT trap.

start_xvfb() {
    local size=${1:-1024x768x24}
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    local display
    for display in $(seq 140 199); do
        [ -e "/tmp/.X${display}-lock" ] && continue
        Xvfb ":$display" -screen 0 "$size" -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$display"
        local i
        for i in $(seq 1 50); do
            if xdpyinfo >/dev/null 2>&1; then
                unset QT_QPA_PLATFORM
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null || true
    done
    echo "could not start Xvfb" >&2
    return 1
}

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
