# shellcheck shell=bash disable=SC2154 # $work: the sourcing test's (e2e_begin)
# A real GNOME for the end-to-end tests: Debian 12's gnome-session (builtin session management)
# with gnome-shell headless on Wayland and two virtual monitors, and GNOME's screensaver proxy, run
# as an unprivileged user on a session bus of its own. gnome-shell asks the system bus for a login
# manager and a display manager; the test gives it a system bus of its own in a private mount
# namespace (/run/dbus and /run/systemd are tmpfs there, so the machine's own stay untouched) with
# stand-ins for those two (gnome_system_standin.py). Input goes in through mutter's RemoteDesktop
# (gnome_input.py), and screenshots, monitors and the shell's state come from gnome_query.py.
# Sourcing it sources tests/xvfb-lib.sh (the frame, waiting, pictures); then call gnome_e2e_begin
# "$@" first: it runs the script again inside its own mount namespace.
# shellcheck source=../xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-lib.sh"

# The desktop's user; processes of one desktop are known by its runtime folder, so tests that run
# side by side may share the user.
GNOME_USER=${GNOME_USER:-quillmere-gnome}
GNOME_HELPERS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The monitors, left to right: Meta-0 at 0,0 and Meta-1 beside it.
GNOME_MONITORS=${GNOME_MONITORS:-"1024x768 800x600"}

# gnome_e2e_begin ARGS...: the script runs again (with ARGS) in a private mount namespace, then the
# end-to-end frame with the desktop started in $work and stopped at the end; a desktop that does
# not start ends the script as a failure.
gnome_e2e_begin() {
    if [ -z "${QUILLMERE_GNOME_NAMESPACE:-}" ]; then
        QUILLMERE_GNOME_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
    fi
    e2e_begin
    before_cleanup() { stop_gnome; }
    start_gnome "$work" || { fail "no desktop"; e2e_end; }
}

# as_gnome_user COMMAND...: a client of the desktop, as its user, in the environment gnome-session
# gives its applications (a Wayland session with Xwayland's DISPLAY). as_gnome_user_exec is the
# same for the background ("as_gnome_user_exec ... &"): $! is then the program's own id.
as_gnome_user() { (as_gnome_user_exec "$@"); }
as_gnome_user_exec() {
    exec setpriv --reuid="$GNOME_USER" --regid="$(id -g "$GNOME_USER")" --init-groups env -i \
        HOME="$GNOME_HOME" XDG_RUNTIME_DIR="$GNOME_RUNTIME" PATH=/usr/bin:/bin LANG=C.UTF-8 TZ=UTC \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$GNOME_RUNTIME/bus" WAYLAND_DISPLAY=wayland-0 \
        ${GNOME_X_DISPLAY:+DISPLAY=$GNOME_X_DISPLAY} ${GNOME_XAUTHORITY:+XAUTHORITY=$GNOME_XAUTHORITY} \
        XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_ID=c1 "$@"
}

gnome_query() { as_gnome_user /usr/bin/python3 "$GNOME_HELPERS/gnome_query.py" "$@"; }

# The private system bus: anyone may own and call anything on it, as only this test's processes
# can reach it.
gnome_system_bus_config() {
    cat <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
EOF
}

# The session: the shell with one virtual monitor per size, and the screensaver proxy, which keeps
# films' org.freedesktop.ScreenSaver inhibits in gnome-session.
gnome_session_files() {
    local share=$1 size monitors=''
    for size in $GNOME_MONITORS; do monitors+=" --virtual-monitor $size"; done
    mkdir -p "$share/gnome-session/sessions" "$share/applications" "$GNOME_XDG/autostart"
    printf '%s\n' '[GNOME Session]' 'Name=Quillmere test' \
        'RequiredComponents=quillmere-test-shell;org.gnome.SettingsDaemon.ScreensaverProxy;' \
        >"$share/gnome-session/sessions/quillmere-test.session"
    printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=GNOME Shell' \
        "Exec=/usr/bin/gnome-shell --headless --wayland$monitors" \
        'X-GNOME-Autostart-Phase=DisplayServer' 'X-GNOME-Provides=panel;windowmanager;' \
        'X-GNOME-Autostart-Notify=true' 'X-GNOME-AutoRestart=false' \
        >"$share/applications/quillmere-test-shell.desktop"
    printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Screensaver proxy' \
        'Exec=/usr/libexec/gsd-screensaver-proxy' 'X-GNOME-Autostart-Phase=Initialization' \
        'X-GNOME-Autostart-Notify=true' \
        >"$share/applications/org.gnome.SettingsDaemon.ScreensaverProxy.desktop"
    # What gnome-session gives its applications (Xwayland's DISPLAY among it), for as_gnome_user.
    printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Session environment' \
        "Exec=sh -c 'env > $GNOME_HOME/session.env.new && mv $GNOME_HOME/session.env.new $GNOME_HOME/session.env'" \
        'X-GNOME-Autostart-Phase=Applications' >"$GNOME_XDG/autostart/quillmere-test-env.desktop"
}

# start_gnome FOLDER: the desktop, its monitors announced and the Activities overview hidden (the
# shell opens it at start).
start_gnome() {
    local folder=$1/gnome
    ensure_system_user "$GNOME_USER" || return 1
    chmod 755 "$1"
    GNOME_HOME=$folder/home GNOME_RUNTIME=$folder/runtime GNOME_XDG=$folder/xdg
    mkdir -p "$GNOME_HOME" "$GNOME_RUNTIME" "$folder/share" "$folder/bin"
    # The helpers run as the desktop's user, from a folder of the test's own: the checkout they
    # come from may be closed to that user.
    cp "$GNOME_HELPERS"/gnome_*.py "$folder/bin/"
    chmod 755 "$folder/bin" "$folder/bin/"*
    GNOME_HELPERS=$folder/bin
    chown "$GNOME_USER" "$GNOME_HOME" "$GNOME_RUNTIME"
    chmod 700 "$GNOME_RUNTIME"
    # The shell offers its lock only where logind's seats folder and a display manager are.
    mkdir -p /run/systemd /run/dbus
    mount -t tmpfs -o mode=755 tmpfs /run/systemd && mkdir /run/systemd/seats &&
        mount -t tmpfs -o mode=755 tmpfs /run/dbus || { echo "no private /run" >&2; return 1; }
    gnome_system_bus_config "$folder/system_bus_socket" >"$folder/system.conf"
    dbus-daemon --config-file="$folder/system.conf" --nofork --nopidfile >"$folder/system-bus.log" 2>&1 &
    GNOME_SYSTEM_BUS_PID=$!
    wait_until 30 test -S "$folder/system_bus_socket" || { echo "no system bus" >&2; return 1; }
    touch /run/dbus/system_bus_socket
    mount --bind "$folder/system_bus_socket" /run/dbus/system_bus_socket
    /usr/bin/python3 "$GNOME_HELPERS/gnome_system_standin.py" c1 >"$folder/standin.out" 2>&1 &
    GNOME_STANDIN_PID=$!
    wait_until 30 grep -q ready "$folder/standin.out" ||
        { echo "no system services:" >&2; cat "$folder/standin.out" >&2; return 1; }
    gnome_session_files "$folder/share"
    setpriv --reuid="$GNOME_USER" --regid="$(id -g "$GNOME_USER")" --init-groups env -i \
        HOME="$GNOME_HOME" XDG_RUNTIME_DIR="$GNOME_RUNTIME" PATH=/usr/bin:/bin \
        dbus-daemon --session --nofork --nopidfile --address="unix:path=$GNOME_RUNTIME/bus" \
        >"$folder/session-bus.log" 2>&1 &
    GNOME_BUS_PID=$!
    wait_until 30 test -S "$GNOME_RUNTIME/bus" || { echo "no session bus" >&2; return 1; }
    # The pointer helper parks the pointer in the top-left corner, which would open the overview.
    as_gnome_user gsettings set org.gnome.desktop.interface enable-hot-corners false
    as_gnome_user_exec env XDG_DATA_DIRS="$folder/share:/usr/share" XDG_CONFIG_DIRS="$GNOME_XDG" \
        gnome-session --builtin --session=quillmere-test >"$folder/session.log" 2>&1 &
    GNOME_SESSION_PID=$!
    gnome_monitors_up() { [ "$(gnome_query monitors 2>/dev/null | wc -l)" -eq "$(wc -w <<<"$GNOME_MONITORS")" ]; }
    if ! wait_until 90 gnome_monitors_up || ! wait_until 60 test -s "$GNOME_HOME/session.env"; then
        echo "the desktop did not start:" >&2
        tail -n 30 "$folder/session.log" >&2
        return 1
    fi
    GNOME_X_DISPLAY=$(sed -n 's/^DISPLAY=//p' "$GNOME_HOME/session.env")
    GNOME_XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$GNOME_HOME/session.env")
    # The overview opens as the shell's start-up animation ends; hidden before that, it opens all
    # the same.
    overview_shown() { [ "$(gnome_query overview)" = on ]; }
    wait_until 30 overview_shown
    gnome_query overview off
    overview_hidden() { [ "$(gnome_query overview)" = off ]; }
    wait_until 30 overview_hidden || { echo "the overview stays open" >&2; return 1; }
}

# gnome_clients: the ids of every process of this desktop (known by its runtime folder: another
# test may run a desktop of its own as the same user).
gnome_clients() { session_processes "$GNOME_USER" "${GNOME_RUNTIME:-}"; }

gnome_gone() { [ -z "$(gnome_clients)" ]; }

stop_gnome() {
    local p
    [ -n "${GNOME_INPUT_PID:-}" ] && { exec 8>&-; kill "$GNOME_INPUT_PID" 2>/dev/null; }
    [ -n "${GNOME_SESSION_PID:-}" ] && kill "$GNOME_SESSION_PID" 2>/dev/null
    for p in $(gnome_clients); do kill "$p" 2>/dev/null; done
    wait_until 20 gnome_gone || for p in $(gnome_clients); do kill -9 "$p" 2>/dev/null; done
    for p in ${GNOME_BUS_PID:-} ${GNOME_STANDIN_PID:-} ${GNOME_SYSTEM_BUS_PID:-}; do
        kill "$p" 2>/dev/null
    done
    GNOME_INPUT_PID='' GNOME_SESSION_PID='' GNOME_BUS_PID='' GNOME_STANDIN_PID=''
    GNOME_SYSTEM_BUS_PID=''
    return 0
}

# start_gnome_input: the virtual keyboard and pointer, fed through descriptor 8; the pointer
# starts in the middle of the first monitor.
start_gnome_input() {
    local fifo=$work/gnome-input.fifo
    mkfifo "$fifo"
    chmod 644 "$fifo"
    as_gnome_user_exec /usr/bin/python3 "$GNOME_HELPERS/gnome_input.py" <"$fifo" >"$work/gnome-input.out" 2>&1 &
    GNOME_INPUT_PID=$!
    exec 8>"$fifo"
    wait_until 30 grep -q ready "$work/gnome-input.out" ||
        { echo "no virtual input:" >&2; cat "$work/gnome-input.out" >&2; return 1; }
    # Mutter makes the virtual keyboard as its first key comes, and that key goes nowhere.
    gnome_send key $KEY_LEFTSHIFT && gnome_pointer_home
}

# gnome_send COMMAND...: one gnome_input.py command; returns once mutter has taken it.
gnome_send() {
    local before
    before=$(grep -c . "$work/gnome-input.out")
    echo "$*" >&8
    gnome_answered() { [ "$(grep -c . "$work/gnome-input.out")" -gt "$before" ]; }
    wait_until 20 gnome_answered && [ "$(tail -n1 "$work/gnome-input.out")" = ok ]
}

# Evdev key codes, for the tests that source this file.
# shellcheck disable=SC2034 # used by the sourcing tests, not here
KEY_ESC=1 KEY_TAB=15 KEY_LEFTSHIFT=42 KEY_A=30 KEY_L=38 KEY_LEFTALT=56 KEY_F2=60 KEY_LEFTMETA=125 KEY_SPACE=57 KEY_SYSRQ=99

# gnome_pointer_home: the pointer to the middle of the first monitor (mutter stops it at the
# top-left corner of the layout first).
gnome_pointer_home() {
    gnome_send move -5000 -5000 && gnome_send move 512 384
}

# gnome_shot FILE: the whole stage into FILE (a PNG the desktop's user writes).
gnome_shot() {
    local folder
    folder=$(dirname "$1")
    [ -d "$folder" ] || { mkdir -p "$folder" && chown "$GNOME_USER" "$folder"; }
    rm -f "$1"
    gnome_query screenshot "$1"
}

# gnome_lit MONITOR FILE: "WxH+X+Y" of what is not black on the named monitor's part of the
# screenshot FILE, or "none".
gnome_lit() {
    local geometry
    geometry=$(gnome_query monitors | awk -v m="$1" '$1 == m { print $4 "x" $5 "+" $2 "+" $3 }')
    [ -n "$geometry" ] || { echo "no monitor $1"; return 1; }
    /usr/bin/convert "$2" -crop "$geometry" +repage "$work/monitor.png"
    lit_box "$work/monitor.png"
}

# The red picture of red_show_app 1:1 in the middle of the primary monitor Meta-0 (1024 x 768);
# the screenshot is left in $work/shots/show.png.
gnome_picture_shown() {
    gnome_shot "$work/shots/show.png" && [ "$(gnome_lit Meta-0 "$work/shots/show.png")" = "640x480+192+145" ]
}

# Whether GNOME's lock screen is up.
gnome_locked() { [ "$(gnome_query lock-active)" = on ]; }
