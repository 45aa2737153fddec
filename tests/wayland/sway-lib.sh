# shellcheck shell=bash disable=SC2154 # $work: the sourcing test's (e2e_begin)
# A private headless Wayland compositor for the end-to-end tests: sway with no real outputs or input
# devices, software rendering and no Xwayland, run as an unprivileged user (sway refuses root) with
# a runtime folder of its own. Outputs come from `swaymsg create_output`, screenshots from grim, keys
# from wtype and the pointer from the wayland_pointer helper.
# Sourcing it sources tests/xvfb-lib.sh (the frame, waiting, pictures); call start_sway, and stop_sway
# from before_cleanup (sway_e2e_begin does both).
# shellcheck source=../xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-lib.sh"

# The compositor's user; tests that run side by side may each name their own.
SWAY_USER=${SWAY_USER:-quillmere-test}

# as_sway_user COMMAND...: runs a client of the compositor as its user.
as_sway_user() {
    runuser -u "$SWAY_USER" -- env -u DISPLAY XDG_RUNTIME_DIR="$SWAY_RUNTIME" \
        WAYLAND_DISPLAY="$SWAY_DISPLAY" SWAYSOCK="$SWAYSOCK" HOME="$SWAY_HOME" "$@"
}

# start_sway FOLDER: the compositor with one 1024 x 768 output, HEADLESS-1; FOLDER is made
# readable by its user.
start_sway() {
    local folder=$1
    ensure_system_user "$SWAY_USER"
    chmod 755 "$folder"
    SWAY_HOME=$folder/home SWAY_RUNTIME=$folder/runtime
    mkdir -p "$SWAY_HOME" "$SWAY_RUNTIME"
    chown "$SWAY_USER" "$SWAY_HOME" "$SWAY_RUNTIME"
    chmod 700 "$SWAY_RUNTIME"
    printf '%s\n' 'xwayland disable' 'output HEADLESS-1 resolution 1024x768 position 0 0' \
        'default_border none' >"$folder/sway.config"
    runuser -u "$SWAY_USER" -- env -i PATH=/usr/bin:/bin HOME="$SWAY_HOME" \
        XDG_RUNTIME_DIR="$SWAY_RUNTIME" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$folder/sway.config" >"$folder/sway.log" 2>&1 &
    SWAY_PID=$!
    sway_socket() { ls "$SWAY_RUNTIME" 2>/dev/null | grep -q '^sway-ipc'; }
    if ! wait_until 60 sway_socket; then
        echo "sway did not start:" >&2
        cat "$folder/sway.log" >&2
        return 1
    fi
    SWAYSOCK=$SWAY_RUNTIME/$(ls "$SWAY_RUNTIME" | grep '^sway-ipc' | head -n1)
    SWAY_DISPLAY=$(ls "$SWAY_RUNTIME" | grep -E '^wayland-[0-9]+$' | head -n1)
    wait_until 60 as_sway_user swaymsg -t get_version >/dev/null 2>&1
}

# sway_clients PATTERN: the ids of this compositor and its clients whose command line matches
# PATTERN (as pgrep -f), known by their runtime folder: another test may run a sway of its own as
# the same user. (A client started in the background through as_sway_user has the id of runuser,
# which does not pass signals on: end the client itself through this.)
sway_clients() { session_processes "$SWAY_USER" "${SWAY_RUNTIME:-}" "$1"; }

# sway_e2e_begin: the end-to-end frame (e2e_begin) with the compositor started in $work, and
# stopped at the end; a compositor that does not start ends the script as a failure.
sway_e2e_begin() {
    e2e_begin
    before_cleanup() { stop_sway; }
    start_sway "$work" || { fail "no compositor"; e2e_end; }
}

stop_sway() {
    [ -n "${POINTER_PID:-}" ] && { exec 9>&-; kill "$POINTER_PID" 2>/dev/null; }
    [ -n "${SWAY_PID:-}" ] && kill "$SWAY_PID" 2>/dev/null
    local p
    for p in $(sway_clients .); do kill "$p" 2>/dev/null; done
    POINTER_PID='' SWAY_PID=''
    return 0
}

# outputs: "NAME X Y W H SCALE" a line, for each active output.
outputs() {
    as_sway_user swaymsg -t get_outputs -r | python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o.get("active"):
        r = o["rect"]
        print(o["name"], r["x"], r["y"], r["width"], r["height"], o.get("scale", 1))'
}

# layout_size: "W H" of the box around every output, in layout pixels.
layout_size() {
    outputs | awk '{ if ($2 + $4 > w) w = $2 + $4; if ($3 + $5 > h) h = $3 + $5 } END { print w, h }'
}

# shot OUTPUT FILE: a screenshot of one output, in its device pixels. This headless compositor
# composes a window's new picture reliably only onto the output under the pointer: put the pointer
# on OUTPUT first.
shot() {
    as_sway_user grim -o "$1" - >"$2"
}

# start_pointer: the virtual pointer, fed through descriptor 9.
start_pointer() {
    local fifo=$1/pointer.fifo
    rm -f "$fifo"
    mkfifo "$fifo"
    chmod 644 "$fifo"
    as_sway_user "$POINTER_PROGRAM" <"$fifo" >"$1/pointer.out" 2>&1 &
    POINTER_PID=$!
    exec 9>"$fifo"
}

# pointer_to X Y: moves the pointer to layout pixel (X, Y).
pointer_to() {
    local size
    size=$(layout_size)
    echo "move $1 $2 $size" >&9
}
pointer_click() { echo "click ${1:-1}" >&9; }

# key NAME: one key through a virtual keyboard (wtype's delay lets the keyboard be bound first).
key() {
    as_sway_user wtype -s 300 -k "$1"
}

# start_nested_sway FOLDER: a second sway inside the first (on its Wayland backend) with two
# outputs, WL-1 and WL-2, each a window of the first compositor: closing that window takes the
# output away for good, which the headless backend cannot do (it can neither remove nor disable
# an output). Sets NESTED_DISPLAY and NESTED_SOCK; run anything of this file against it with
# in_nested. Call after start_sway; stop_sway ends it too.
start_nested_sway() {
    local folder=$1
    printf '%s\n' 'xwayland disable' 'default_border none' >"$folder/nested.config"
    chmod 644 "$folder/nested.config"
    runuser -u "$SWAY_USER" -- env -i PATH=/usr/bin:/bin HOME="$SWAY_HOME" \
        XDG_RUNTIME_DIR="$SWAY_RUNTIME" WAYLAND_DISPLAY="$SWAY_DISPLAY" WLR_BACKENDS=wayland \
        WLR_WL_OUTPUTS=2 WLR_RENDERER=pixman sway -c "$folder/nested.config" \
        >"$folder/nested.log" 2>&1 &
    nested_socket() {
        ls "$SWAY_RUNTIME" | grep '^sway-ipc' | grep -vxF "$(basename "$SWAYSOCK")" | grep -q .
    }
    if ! wait_until 60 nested_socket; then
        echo "the nested sway did not start:" >&2
        cat "$folder/nested.log" >&2
        return 1
    fi
    NESTED_SOCK=$SWAY_RUNTIME/$(ls "$SWAY_RUNTIME" | grep '^sway-ipc' | grep -vxF "$(basename "$SWAYSOCK")" | head -n1)
    NESTED_DISPLAY=$(ls "$SWAY_RUNTIME" | grep -E '^wayland-[0-9]+$' | grep -vxF "$SWAY_DISPLAY" | head -n1)
    two_outputs() { [ "$(in_nested outputs | wc -l)" -eq 2 ]; }
    wait_until 60 two_outputs
}

# in_nested COMMAND...: runs a function of this file (or as_sway_user) against the nested sway.
in_nested() { SWAYSOCK=$NESTED_SOCK SWAY_DISPLAY=$NESTED_DISPLAY "$@"; }

# remove_nested_output NAME: takes an output of the nested sway away.
remove_nested_output() {
    as_sway_user swaymsg "[title=\"wlroots - $1\"] kill" >/dev/null
}
