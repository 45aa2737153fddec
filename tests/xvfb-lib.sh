# shellcheck shell=bash
# The one helper library of the end-to-end scenes (and the benchmarks that drive the program the
# same way): the frame every scene shares, waiting without fixed sleeps, a private Xvfb with no
# window manager, the unprivileged user a root test runs the program as, X input and screenshots,
# pictures, image libraries and settings files, the settings dialog's session, stand-in host
# windows and the idle watcher's scenes. The host adapters (tests/wayland/sway-lib.sh,
# tests/desktops/gnome-lib.sh, tests/desktops/kde-lib.sh) source it and add only their host.
# Source it, call e2e_begin, and end the script with e2e_end. Every scene keeps to what it started
# itself: its own server, runtime folder, temporary folder and processes.

# --- The frame ------------------------------------------------------------------------------------

# e2e_begin [FOLDER]: the frame every end-to-end script shares. Sets $work (FOLDER, emptied and left
# in place at the end for a look afterwards, or else a new temporary folder, removed at the end),
# $pids (background processes to end; add with pids+=("$!")) and $failures, and an EXIT trap that
# runs e2e_cleanup. A script that needs more at exit defines before_cleanup, which runs first (it
# may look at $failures to say more about a failure).
e2e_begin() {
    if [ -n "${1:-}" ]; then
        work=$1
        rm -rf "$work"
        mkdir -p "$work"
        E2E_KEEP_WORK=1
    else
        work=$(mktemp -d)
        E2E_KEEP_WORK=''
    fi
    pids=()
    failures=0
    trap e2e_cleanup EXIT
}

# e2e_cleanup: the EXIT trap of e2e_begin: before_cleanup, SIGTERM to each of $pids, stop_xvfb, and
# $work removed unless e2e_begin was given it.
e2e_cleanup() {
    local p
    if declare -F before_cleanup >/dev/null; then before_cleanup || true; fi
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_xvfb
    [ -n "${E2E_KEEP_WORK:-}" ] || rm -rf "$work"
}

# fail WHAT: a failed check; says so and counts it, and the script goes on.
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# die WHAT: a failed check after which the script cannot go on: says so, counts it and ends the
# script with status 1 (the EXIT trap cleans up).
die() {
    fail "$@"
    exit 1
}

# e2e_end: the script's last line: says how many checks failed, and fails when any did.
e2e_end() {
    echo "$failures failures"
    [ "$failures" -eq 0 ]
}

# --- Waiting and time -----------------------------------------------------------------------------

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

# wait_for_exit PID [SECONDS]: waits up to SECONDS (10) for process PID to end; fails if it has not.
wait_for_exit() {
    local pid=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# alive PID: process PID runs; one that has ended, even one left unreaped (where the container's
# first process reaps nothing), does not.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}

# exit_status PID: prints the exit status of the ended child PID.
exit_status() { wait "$1" && echo 0 || echo $?; }

# logged TEXT FILE: FILE holds a line matching TEXT (a grep pattern).
logged() { grep -q "$1" "$2"; }

# now: the time in milliseconds, in the shell itself (a helper process's start would count as
# delay). elapsed_since MS: milliseconds since MS. within MS FROM TO: FROM <= MS <= TO.
now() { date +%s%3N; }
elapsed_since() { echo $(($(now) - $1)); }
within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

# session_processes USER RUNTIME [PATTERN]: the ids of USER's processes (those whose command line
# matches PATTERN, as pgrep -f, when given) that run with XDG_RUNTIME_DIR=RUNTIME. A desktop or
# compositor a test starts is known by its runtime folder this way: another test may run one of
# its own as the same user.
session_processes() {
    local user=$1 runtime=$2 p
    shift 2
    for p in $(pgrep -u "$user" ${1:+-f "$1"}); do
        { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$runtime" &&
            echo "$p"
    done
    return 0
}

# --- A private X server ---------------------------------------------------------------------------

# start_xvfb [SIZE...]: one X screen of each size (default one of 1024x768x24), on a display the
# server picks itself, with a new private XDG_RUNTIME_DIR; DISPLAY names the first screen. stop_xvfb
# (e2e_cleanup calls it) ends the server and removes that folder.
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
# xdpyinfo_quiet: the X server of DISPLAY answers.
xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

# stop_xvfb: ends start_xvfb's server and removes its runtime folder; nothing when none runs.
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

# --- The unprivileged user ------------------------------------------------------------------------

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

# --- Windows and input on X -----------------------------------------------------------------------

# visible_window NAME-REGEX: prints the id of the first visible window whose name matches; fails
# when there is none.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .
}

# wait_for_window NAME-REGEX [SECONDS]: prints the id of the first visible window whose name
# matches, waiting up to SECONDS (30) for it; says so on standard error and fails when none comes.
wait_for_window() {
    if wait_until "${2:-30}" visible_window "$1" >/dev/null; then
        visible_window "$1"
        return 0
    fi
    echo "no window named $1" >&2
    return 1
}

# wait_for_settled_window NAME-REGEX [SECONDS]: wait_for_window, and the id printed once the
# window's owner has handled everything sent to it so far (settled).
wait_for_settled_window() {
    local id
    id=$(wait_for_window "$@") || return 1
    settled "$id" || true
    echo "$id"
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

# press_in WINDOW KEY...: keys for a window that has the pointer and the focus, 80 ms apart;
# returns once its owner has handled them.
press_in() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
    settled "$window" || true
}

# click_at X Y [WINDOW]: a left click at screen coordinates; with WINDOW, returns once that window's
# owner has handled it.
click_at() {
    xdotool mousemove "$1" "$2" click 1
    [ -z "${3:-}" ] || settled "$3" || true
}

# window_origin WINDOW: prints "X Y", the window's top-left corner on the screen.
window_origin() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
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

# --- Reading pictures back ------------------------------------------------------------------------

# pixel_at X Y: the colour of one pixel of the X screen as "r,g,b" (0..255).
pixel_at() {
    /usr/bin/convert x:root -depth 8 -crop "1x1+$1+$2" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# pixel FILE X Y: "R G B" (0..255) of one pixel of a picture file.
pixel() {
    /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# shoot NAME: a screenshot of the whole X screen into $work/NAME.png; prints its path.
shoot() { import -window root "$work/$1.png"; echo "$work/$1.png"; }

# lit_box FILE: "WxH+X+Y" of what is not black in the picture file, or "none".
lit_box() {
    local box
    box=$(/usr/bin/convert "$1" -fuzz 10% -trim -format '%wx%h%X%Y' info: 2>/dev/null)
    case $box in 1x1[-+]*|'') echo none ;; *) echo "$box" ;; esac
}

# dark_box FILE X Y W H: the bounding box "x y w h" (screen coordinates) of the pixels inside the
# region whose blue channel is below 100; prints nothing when there are none.
dark_box() {
    /usr/bin/convert "$1" -crop "$4x$5+$2+$3" +repage -channel B -separate +channel -threshold 39% \
        -negate -format '%@' info: |
        awk -v ox="$2" -v oy="$3" -F'[x+]' 'NF==4 && $1>0 {print $3+ox, $4+oy, $1, $2}'
}

# check_pixels FILE X,Y,COLOUR...: every listed pixel of the screenshot is within 40 of its colour
# in each channel; prints each that is not and fails. Colours as for colour_box.
check_pixels() {
    local shot=$1
    shift
    scan_screenshot pixels "$shot" "" 40 "$@"
}

# colour_box FILE COLOUR TOLERANCE [REGION WxH+X+Y]: "left top right bottom" of the pixels (in the
# region, counted from its corner) that are within TOLERANCE of the colour in each channel, or
# "none". Colours: red, green, blue, black, white, navy, yellow (pure, navy 0,0,128).
colour_box() {
    scan_screenshot box "$1" "${4:-}" "$3" "$2"
}

# scan_screenshot pixels|box FILE REGION-or-"" TOLERANCE ARGUMENTS...: the two checks above on the
# screenshot as 8-bit RGB. Needs $work.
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

# wait_for_box COLOUR EXPECTED SECONDS [REGION]: waits up to SECONDS until the colour's box on the X
# screen (colour_box within 60 in each channel) is EXPECTED; prints the last box seen.
wait_for_box() {
    local colour=$1 expected=$2 seconds=$3 region=${4:-} box
    for _ in $(seq 1 $((seconds * 2))); do
        box=$(colour_box "$(shoot box)" "$colour" 60 "$region")
        [ "$box" = "$expected" ] && break
        sleep 0.5
    done
    echo "$box"
}

# --- Pictures, image libraries and settings files -------------------------------------------------

# red_picture FILE: a pure red 640 x 480 JPEG that decodes to exactly that red.
red_picture() {
    /usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$1"
}

# pack_library LIBRARY FILE...: the image library LIBRARY holding the files as they are, in order.
pack_library() {
    python3 - "$@" <<'PY'
import struct, sys
entries = [open(name, 'rb').read() for name in sys.argv[2:]]
with open(sys.argv[1], 'wb') as f:
    f.write(struct.pack('<iii', 0, 0, len(entries)))
    f.write(b''.join(struct.pack('<i', len(e)) for e in entries) + b''.join(entries))
PY
}

# write_show_files FOLDER INTERVAL RANDOM CLOCK FORMAT PLACE KEY LEFT RIGHT MOVE PICTURE...: the
# image library quillmere.cfl in FOLDER holding the JPEG files in order, and the settings file
# quillmere.cfx with those nine values, every image ticked.
write_show_files() {
    local folder=$1
    pack_library "$folder/quillmere.cfl" "${@:11}"
    python3 - "$@" <<'PY'
import struct, sys
folder, values, count = sys.argv[1], [int(v) for v in sys.argv[2:11]], len(sys.argv[11:])
with open(folder + '/quillmere.cfx', 'wb') as f:
    f.write(struct.pack('<ii', 1, 0) + struct.pack('<9i', *values) + struct.pack('<i', count))
    f.write(bytes([1] * count) + struct.pack('<iii', 40000, 0, 40000))
PY
}

# make_app PROGRAM: $app, a copy of PROGRAM at $work/app/quillmere (its data files go beside it).
make_app() {
    mkdir -p "$work/app"
    cp "$1" "$work/app/quillmere"
    # shellcheck disable=SC2034 # for the sourcing test
    app="$work/app/quillmere"
}

# write_library CLOCK(0|1) [INTERVAL]: the show files beside make_app's copy: one 640 x 480 red
# picture ($work/red.jpg), INTERVAL seconds (1000), in order, the clock on or off, format 2, place 3
# (right bottom), and every exit trigger on.
write_library() {
    local clock=$1 interval=${2:-1000}
    red_picture "$work/red.jpg"
    write_show_files "$work/app" "$interval" 0 "$clock" 2 3 1 1 1 1 "$work/red.jpg"
}

# red_show_app PROGRAM OWNER: $app, a folder of the test's own that OWNER (a desktop's user) owns,
# with a copy of PROGRAM as $app/quillmere, the red 640x480 picture ($work/red.jpg) as its library
# and settings of a 1000 s interval, no clock, any key ending the show and neither movement nor
# clicks.
red_show_app() {
    app=$work/app
    mkdir -p "$app"
    cp "$1" "$app/quillmere"
    red_picture "$work/red.jpg"
    write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
    chown -R "$2" "$app"
}

# make_bomb SOURCE TARGET WIDTH HEIGHT: TARGET is the JPEG SOURCE with its frame header claiming
# WIDTH x HEIGHT pixels; its scan data stays the few bytes of the tiny picture.
make_bomb() {
    python3 - "$@" <<'PY'
import sys
source, target, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = bytearray(open(source, 'rb').read())
i = 2
while i + 9 < len(data):
    if data[i] == 0xFF and data[i + 1] in (0xC0, 0xC1, 0xC2):
        data[i + 5:i + 9] = bytes([height >> 8, height & 255, width >> 8, width & 255])
        break
    i += 2 + (data[i + 2] << 8 | data[i + 3])
else:
    sys.exit('no frame header in ' + source)
open(target, 'wb').write(data)
PY
}

# make_bombs FOLDER: FOLDER/bomb.jpg, a greyscale baseline stream, and FOLDER/bomb-progressive.jpg,
# a colour progressive one with full-resolution colour, both claiming 14000 x 14000 pixels in a
# few hundred bytes (made from FOLDER/tiny.jpg and FOLDER/tiny-progressive.jpg, 16 x 16).
make_bombs() {
    /usr/bin/convert -size 16x16 xc:'#808080' -strip -interlace none "$1/tiny.jpg"
    /usr/bin/convert -size 16x16 gradient:red-blue -strip -quality 92 -sampling-factor 1x1 \
        -interlace plane "$1/tiny-progressive.jpg"
    make_bomb "$1/tiny.jpg" "$1/bomb.jpg" 14000 14000
    make_bomb "$1/tiny-progressive.jpg" "$1/bomb-progressive.jpg" 14000 14000
}

# peak_kb TIME-OUTPUT: the maximum resident set size that /usr/bin/time -v wrote, in kB.
peak_kb() {
    sed -n 's/.*Maximum resident set size (kbytes): *//p' "$1"
}

# --- The settings dialog's session ----------------------------------------------------------------

# start_session: after e2e_begin, for the scenes that drive the settings dialog: a copy of the
# program $PROGRAM names at $work/app/quillmere, the C locale in UTC, configuration and data folders
# and a runtime folder of the test's own under $work (never the user's), and a private Xvfb of
# 1024 x 768.
start_session() {
    mkdir -p "$work/app" "$work/runtime"
    chmod 700 "$work/runtime"
    export TZ=UTC LC_ALL=C LANG=C
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    cp "${PROGRAM:?PROGRAM names the built program}" "$work/app/quillmere"
    start_xvfb 1024x768x24 || return 1
    export XDG_RUNTIME_DIR="$work/runtime"
}

# make_library WxH...: the library of pictures of those sizes beside the session's program, made
# by the make_fixture_library tool $MAKE_LIBRARY names.
make_library() {
    "${MAKE_LIBRARY:?MAKE_LIBRARY names the make_fixture_library tool}" \
        "$work/app/quillmere.cfl" "$@"
}

# start_dialog: the session's program's settings dialog ("/c", its output in $work/app.log), in
# the background as $APP_PID (also in $pids); sets DIALOG to its window, once settled, and WIN_X
# and WIN_Y to that window's corner. Fails when no dialog opens.
start_dialog() {
    "$work/app/quillmere" /c >"$work/app.log" 2>&1 &
    APP_PID=$!
    pids+=("$APP_PID")
    DIALOG=$(wait_for_settled_window '^Quillmere \[settings\]$') || return 1
    # shellcheck disable=SC2034 # WIN_X, WIN_Y: for the sourcing script
    read -r WIN_X WIN_Y < <(window_origin "$DIALOG")
}

# wait_for_app_exit: waits up to 30 s for start_dialog's program to end, and reaps it; says so on
# standard error and fails when it does not end.
wait_for_app_exit() {
    if wait_for_exit "$APP_PID" 30; then
        wait "$APP_PID"
        APP_PID=
        return 0
    fi
    echo "the program did not end" >&2
    return 1
}

# --- Stand-in hosts -------------------------------------------------------------------------------

# start_host NAME WIDTH HEIGHT LEFT TOP: a window of another process (the program $host_program
# names), driven through a fifo ("destroy" through descriptor $fd_NAME); its id lands in
# $work/NAME.id, which this waits for.
start_host() {
    mkfifo "$work/$1.in"
    "${host_program:?host_program names the stand-in host program}" "$2" "$3" "$4" "$5" \
        <"$work/$1.in" >"$work/$1.id" &
    pids+=("$!")
    eval "exec {fd_$1}>\"$work/$1.in\""
    wait_until 30 test -s "$work/$1.id"
}

# settled_hack HOST-ID: returns once the hack drawing inside that host window has handled every
# event sent to it so far (its window is the host's first child).
settled_hack() {
    local child
    child=$(xwininfo -children -id "$1" 2>/dev/null | awk '/^ +0x/ {print $1; exit}')
    [ -n "$child" ] && settled "$child"
}

# --- The idle watcher's scenes --------------------------------------------------------------------
# The show against the watcher's wait. Set $watcher (the watcher's process id), $wait and $margin
# (seconds), and define two functions of the scene's own:
#   show_appeared WHAT   checks (with fail) that the running show's window is there as it should be
#   press_key            one key press, as a user gives it in the scene's session

# watcher_show: the id of the show the watcher started (its child), or nothing.
# shellcheck disable=SC2154 # watcher: the scene's
watcher_show() { pgrep -P "$watcher" 2>/dev/null | head -n1; }
watcher_show_running() { [ -n "$(watcher_show)" ]; }
no_watcher_show() { ! watcher_show_running; }

# start_input COMMAND...: runs COMMAND with 0 and 1 in turn as its last argument every quarter
# second, in the background, until stop_input has returned.
start_input() {
    (
        step=0
        while :; do
            step=$((1 - step))
            "$@" "$step"
            sleep 0.25
        done
    ) &
    input_pump=$!
    pids+=("$input_pump")
}
stop_input() {
    kill "$input_pump"
    wait "$input_pump" 2>/dev/null || true
}

# stay_away_for SECONDS [COMMAND...]: no show for that long; fails at the first moment one runs.
# Between looks it runs COMMAND, or sleeps a quarter second.
stay_away_for() {
    local seconds=$1 start
    shift
    start=$(now)
    while within "$(elapsed_since "$start")" 0 $((seconds * 1000)); do
        no_watcher_show || return 1
        if [ $# -gt 0 ]; then "$@"; else sleep 0.25; fi
    done
}

# expect_show_after SINCE WHAT: waits for the show, counting from the moment SINCE (ms); checks that
# it came after the wait and within the margin, then show_appeared.
expect_show_after() {
    local since=$1 what=$2 took
    # shellcheck disable=SC2154 # wait, margin: the scene's
    wait_until $((wait + margin + 30)) watcher_show_running ||
        { fail "$what: no show came"; return 1; }
    took=$(elapsed_since "$since")
    within "$took" $((wait * 1000 - 500)) $(((wait + margin) * 1000)) ||
        fail "$what: the show came after ${took} ms, expected ${wait} s to $((wait + margin)) s"
    show_appeared "$what"
}

# end_show_with_key WHAT: presses a key until the show has ended (it listens once its window is up).
end_show_with_key() {
    local show
    show=$(watcher_show)
    [ -n "$show" ] || { fail "$1: no show to end"; return 1; }
    for _ in $(seq 1 100); do
        press_key
        wait_for_exit "$show" 1 && return 0
    done
    fail "$1: a key did not end the show"
    return 1
}

# expect_lock_ends_show LOCKED: after the session's lock was asked for, waits for LOCKED (a
# command that says the lock screen is up), then for the running show to go within $ended_bound
# seconds (the scene's).
expect_lock_ends_show() {
    local up
    wait_until 30 "$1" || { fail "the lock screen did not come up"; return 1; }
    up=$(now)
    # shellcheck disable=SC2154 # ended_bound: the scene's
    if wait_until "$ended_bound" no_watcher_show; then
        echo "the show had gone $(elapsed_since "$up") ms after the lock was up"
    else
        fail "the show still runs $ended_bound s after the lock came up"
    fi
}

# stay_away_while_locked LOCKED: no show through three waits and the margin, and the lock screen
# (LOCKED, as above) still up after them.
stay_away_while_locked() {
    stay_away_for $((3 * wait + margin)) || fail "a show started under the lock"
    "$1" || fail "the lock went away by itself"
}

# hold_inhibit NAME SCRIPT [PREFIX...]: a program holding an inhibit as a film player does (SCRIPT,
# tests/hosts/inhibit_holder.py), run through PREFIX when given (such as a user switch), fed from
# $work/NAME.in through descriptor $holder_fd; its process id in $holder. Returns once it holds
# the inhibit.
hold_inhibit() {
    local name=$1 script=$2
    shift 2
    mkfifo "$work/$name.in"
    "$@" /usr/bin/python3 "$script" <"$work/$name.in" >"$work/$name.out" 2>&1 &
    holder=$!
    pids+=("$holder")
    exec {holder_fd}>"$work/$name.in"
    wait_until 30 test -s "$work/$name.out" || fail "$name took no inhibit: $(cat "$work/$name.out")"
}

# release_inhibit NAME: the holder NAME ends its inhibit and stays on the bus.
release_inhibit() {
    echo release >&"$holder_fd"
    wait_until 30 logged released "$work/$1.out" || fail "$1 could not release"
}
