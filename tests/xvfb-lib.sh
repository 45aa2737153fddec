# shellcheck shell=bash
# Shared helpers for the end-to-end tests: a private Xvfb with no window manager.
# Source this file, then call start_xvfb; stop_xvfb in an EXIT trap (e2e_begin sets one up).

# start_xvfb [SIZE...]: one X screen of each size (default one of 1024x768x24); DISPLAY names the
# first.
start_xvfb() {
    local size screens=()
    for size in "${@:-1024x768x24}"; do screens+=(-screen "$((${#screens[@]} / 3))" "$size"); done
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    XVFB_RUNTIME_DIR=$XDG_RUNTIME_DIR # the folder stop_xvfb removes: never the session's own
    chmod 700 "$XDG_RUNTIME_DIR"
    # The server picks a free display itself and tells which: tests that start servers at the same
    # time can never end up sharing one.
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/display" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    if wait_until 60 test -s "$XDG_RUNTIME_DIR/display"; then
        DISPLAY=":$(head -n1 "$XDG_RUNTIME_DIR/display")"
        export DISPLAY
        unset QT_QPA_PLATFORM
        wait_until 60 xdpyinfo_quiet && return 0
    fi
    echo "could not start Xvfb" >&2
    return 1
}
xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    [ -z "${XVFB_RUNTIME_DIR:-}" ] || rm -rf "$XVFB_RUNTIME_DIR"
    XVFB_PID='' XVFB_RUNTIME_DIR=''
    release_display
}

# reserve_display: sets RESERVED_DISPLAY to ":N", a display that no X server has and none can
# take until release_display (stop_xvfb calls it): this shell holds N's lock file as a server does,
# with its own process id, and servers give way to the lock of a live process. For a display that
# must not answer, or one the test starts a server on later (after release_display ":N"): a
# number merely seen free may be taken by another test's server a moment later.
reserve_display() {
    local n
    for n in $(shuf -i 61000-61999 -n 50); do
        [ ! -e "/tmp/.X11-unix/X$n" ] || continue
        if (set -o noclobber; printf '%10d\n' "$$" >"/tmp/.X$n-lock") 2>/dev/null; then
            # shellcheck disable=SC2034 # RESERVED_DISPLAY: for the sourcing script
            RESERVED_DISPLAY=:$n
            XVFB_RESERVED="${XVFB_RESERVED:-} :$n"
            return 0
        fi
    done
    echo "no display number could be reserved" >&2
    return 1
}
# release_display [:N]: gives the reserved display back (every one without an argument).
release_display() {
    local display kept=''
    for display in ${XVFB_RESERVED:-}; do
        if [ $# -eq 0 ] || [ "$display" = "$1" ]; then
            rm -f "/tmp/.X${display#:}-lock"
        else
            kept="$kept $display"
        fi
    done
    XVFB_RESERVED=$kept
}

# The unprivileged user that tests running as root start the program as, so that it meets the
# files and permissions an ordinary user's login does.
X_USER=${X_USER:-quillmere-saver}

# ensure_system_user NAME: the unprivileged system user NAME, made when missing. Tests run side by
# side: the check and the making are one step under a lock, so two tests never both make it.
ensure_system_user() {
    # shellcheck disable=SC2016 # the script's $1 is the user, expanded by sh
    flock /tmp/quillmere-tests-users.lock sh -c \
        'id -u "$1" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$1"' \
        sh "$1"
}

# make_x_user HOME: after start_xvfb, as root: the user (made when missing) may use this X server,
# and HOME, which as_x_user gives it, is made and is its own, with a private runtime folder.
make_x_user() {
    X_USER_HOME=$1
    ensure_system_user "$X_USER"
    xhost "+SI:localuser:$X_USER" >/dev/null
    mkdir -p "$X_USER_HOME/runtime"
    chmod 700 "$X_USER_HOME/runtime"
    chown -R "$X_USER" "$X_USER_HOME"
}

# as_x_user COMMAND...: COMMAND as make_x_user's user, in a login's environment: no XDG_CONFIG_HOME
# or XDG_DATA_HOME, so the defaults under HOME apply. Only in the background ("as_x_user ... &"):
# the subshell, setpriv and env each exec the next, so that $! is the program's own process id.
as_x_user() {
    exec setpriv --reuid="$X_USER" --regid="$(id -g "$X_USER")" --init-groups env -i \
        HOME="$X_USER_HOME" XDG_RUNTIME_DIR="$X_USER_HOME/runtime" DISPLAY="$DISPLAY" \
        PATH=/usr/bin:/bin TZ=UTC LC_ALL=C "$@"
}

# e2e_begin: the frame every end-to-end script shares. Sets $work (a new temporary folder),
# $pids (background processes to end; add with pids+=("$!")) and $failures, and an EXIT trap that
# runs e2e_cleanup: SIGTERM to each of $pids, stop Xvfb, remove $work. A script that needs more at
# exit defines before_cleanup, which runs first.
# fail counts a failed check and goes on; e2e_end, the script's last line, reports and fails when
# any check failed.
e2e_begin() {
    work=$(mktemp -d)
    pids=()
    failures=0
    trap e2e_cleanup EXIT
}
e2e_cleanup() {
    local p
    if declare -F before_cleanup >/dev/null; then before_cleanup || true; fi
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_xvfb
    rm -rf "$work"
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
e2e_end() {
    echo "$failures failures"
    [ "$failures" -eq 0 ]
}

# Prints the id of the first visible window whose name matches the regex, waiting up to $2 s.
wait_for_window() {
    local pattern=$1 seconds=${2:-10} id
    for _ in $(seq 1 $((seconds * 10))); do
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

# key_to_window WINDOW KEY: gives WINDOW the keyboard focus, waits until the X server reports it
# focused and its owner has handled the focus change, then presses KEY. Fails (with a line saying
# where the focus is) when the focus does not stay on WINDOW.
key_to_window() {
    xdotool windowfocus --sync "$1" || true
    settled "$1" || true
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || focused=none
    if [ "$focused" != "$1" ]; then
        echo "the focus is on window $focused, not on $1"
        return 1
    fi
    xdotool key "$2"
}

# centred_on_screen WINDOW [SCREEN-WIDTH SCREEN-HEIGHT]: the window's centre lies within a pixel of
# the screen's centre (a 1024 x 768 screen unless given); prints where it lies otherwise.
centred_on_screen() {
    # shellcheck disable=SC2034 # WINDOW, SCREEN: set by the eval, kept local though unread
    local X Y WIDTH HEIGHT WINDOW SCREEN width=${2:-1024} height=${3:-768}
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local dx=$((2 * X + WIDTH - width)) dy=$((2 * Y + HEIGHT - height))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
    echo "centred at ($((X + WIDTH / 2)), $((Y + HEIGHT / 2))), not ($((width / 2)), $((height / 2)))"
    return 1
}

# Waits up to $2 s for process $1 to end.
wait_for_exit() {
    local pid=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The colour of one screen pixel as "r,g,b" (0..255).
pixel_at() {
    /usr/bin/convert x:root -depth 8 -crop "1x1+$1+$2" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# shoot <name>: a screenshot of the whole screen into $work/<name>.png; prints its path.
shoot() { import -window root "$work/$1.png"; echo "$work/$1.png"; }

# check_pixels <file> <x,y,colour>...: every listed pixel of the screenshot is within 40 of its
# colour in each channel; prints each that is not and fails. Colours as for colour_box.
check_pixels() {
    local shot=$1
    shift
    scan_screenshot pixels "$shot" "" 40 "$@"
}

# colour_box <file> <colour> <tolerance> [region WxH+X+Y]: "left top right bottom" of the pixels
# (in the region, counted from its corner) that are within <tolerance> of the colour in each
# channel, or "none". Colours: red, green, blue, black, white, navy, yellow (pure, navy 0,0,128).
colour_box() {
    scan_screenshot box "$1" "${4:-}" "$3" "$2"
}

# scan_screenshot <pixels|box> <file> <region or ""> <tolerance> <arguments>...: the two checks
# above on the screenshot as 8-bit RGB. Needs $work.
scan_screenshot() {
    local mode=$1 shot=$2 region=$3 tolerance=$4 crop=()
    shift 4
    [ -z "$region" ] || crop=(-crop "$region" +repage)
    /usr/bin/convert "$shot" "${crop[@]}" -depth 8 "$work/scan.ppm"
    python3 - "$work/scan.ppm" "$mode" "$tolerance" "$@" <<'PY'
import sys
path, mode, tolerance, wanted = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
parts = open(path, 'rb').read().split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
colours = {'red': (255, 0, 0), 'green': (0, 255, 0), 'blue': (0, 0, 255), 'black': (0, 0, 0),
           'white': (255, 255, 255), 'navy': (0, 0, 128), 'yellow': (255, 255, 0)}

def near(seen, want):
    return all(abs(a - b) <= tolerance for a, b in zip(seen, want))

if mode == 'box':
    want = colours[wanted[0]]
    xs, ys = [], []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            if near(row[x * 3:x * 3 + 3], want):
                xs.append(x); ys.append(y)
    print(f"{min(xs)} {min(ys)} {max(xs)} {max(ys)}" if xs else "none")
else:
    bad = 0
    for item in wanted:
        x, y, name = item.split(',')
        x, y = int(x), int(y)
        seen = tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
        if not near(seen, colours[name]):
            print(f"  pixel ({x},{y}) is {seen}, expected {name}")
            bad += 1
    sys.exit(1 if bad else 0)
PY
}

# red_show_app PROGRAM OWNER: $app, a copy of PROGRAM in a folder of the test's own that OWNER
# (a desktop's user) owns, with the red 640x480 picture ($work/red.jpg) as its library and settings
# of a 1000 s interval, no clock, any key ending the show and neither movement nor clicks.
red_show_app() {
    app=$work/app
    mkdir -p "$app"
    cp "$1" "$app/quillmere"
    /usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
    write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
    chown -R "$2" "$app"
}

# write_show_files <folder> <interval> <random> <clock> <format> <place> <key> <left> <right> <move>
# <picture>...: the image library quillmere.cfl in <folder> holding the JPEG files in order, and the
# settings file quillmere.cfx with those nine values, every image ticked.
write_show_files() {
    python3 - "$@" <<'PY'
import struct, sys
folder, values, pictures = sys.argv[1], [int(v) for v in sys.argv[2:11]], sys.argv[11:]
data = [open(picture, 'rb').read() for picture in pictures]
with open(folder + '/quillmere.cfl', 'wb') as f:
    f.write(struct.pack('<iii', 0, 0, len(data)))
    f.write(b''.join(struct.pack('<i', len(d)) for d in data) + b''.join(data))
with open(folder + '/quillmere.cfx', 'wb') as f:
    f.write(struct.pack('<ii', 1, 0) + struct.pack('<9i', *values) + struct.pack('<i', len(data)))
    f.write(bytes([1] * len(data)) + struct.pack('<iii', 40000, 0, 40000))
PY
}
