#!/usr/bin/env bash
# The Debian package as a user gets it: installed with apt-get (its dependencies resolved), the
# program run from /usr/bin by an unprivileged user under Xvfb (its settings dialog opens with the
# program's own icon; where its Close saves is hosts_user_files_e2e's, the menu entry's keywords
# hosts_install_e2e's), "man quillmere-library" and "man quillmere" work (the latter naming the
# package's own saver and user guide), XScreenSaver's hack folder leads to the program, the menu
# entry, its icon and the AppStream metadata are valid, and the licence is named. The dialog's
# idle switch then starts a watcher; removing the package ends it and leaves the user's files,
# whose autostart entry GLib no longer launches (its TryExec program is gone). Purges the package
# afterwards; skips (status 77) when a quillmere package is installed already, which it must not
# replace.
# Needs root.
# Usage: PING_WINDOW=<x11_ping_window> installed_package_e2e.sh <folder with quillmere_*.deb>
set -euo pipefail
deb=$(ls "$(readlink -f "$1")"/quillmere_*.deb | head -n1)
[ -f "$deb" ] || { echo "no package in $1: run scripts/package.sh first"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: needs root to install a package"
    exit 77
fi
# The machine's package database is shared by every checkout's run of this test: one at a time,
# from the look at what is installed to the purge. flock(1), this script's parent from here on,
# holds the lock for the script's life; the script's own copy of it is closed, so nothing the
# script starts (a watcher that outlives it, say) holds it on. Skipped after 200 s of waiting.
lock=/tmp/quillmere-tests-package.lock
if [ -z "${QUILLMERE_PACKAGE_TEST_LOCKED:-}" ]; then
    QUILLMERE_PACKAGE_TEST_LOCKED=1 exec flock -w 200 -E 77 "$lock" bash "$0" "$@"
fi
for fd in /proc/"$$"/fd/*; do
    [ "$(readlink "$fd")" != "$lock" ] || eval "exec ${fd##*/}>&-"
done
# Another program's apt-get or dpkg (a helper installing a package) is waited for, not failed on:
# apt-get waits for dpkg's lock; dpkg itself, which cannot, is tried again (the purge of a package
# apt-get no longer knows once it is removed).
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 "$@"; }
purge() { wait_until 120 dpkg --purge quillmere; }
if dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: a quillmere package is installed already"
    exit 77
fi
e2e_begin
before_cleanup() { purge >/dev/null 2>&1 || true; }
chmod 755 "$work"
apt_get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { fail "apt-get install failed: $(tail -n 5 "$work/apt.log")"; e2e_end; }

[ "$(readlink -f /usr/bin/quillmere)" = /usr/lib/quillmere/quillmere ] || fail "/usr/bin/quillmere"
[ "$(readlink -f /usr/libexec/xscreensaver/quillmere)" = /usr/lib/quillmere/quillmere ] ||
    fail "the XScreenSaver hack does not lead to the program"
[ -x /usr/libexec/xsecurelock/saver_quillmere ] || fail "no xsecurelock saver"
[ -f /usr/share/xscreensaver/config/quillmere.xml ] || fail "no XScreenSaver description"
for page in quillmere quillmere-library; do
    MANWIDTH=80 man "$page" 2>/dev/null | grep -q . || fail "man $page shows nothing"
done
/usr/bin/quillmere-library check /usr/lib/quillmere/quillmere.cfl >/dev/null ||
    fail "the sample library does not check"

# --- The documents, the icon and what software centres read ----------------------------------------
guide=/usr/share/doc/quillmere/user-guide.md
grep -q '^# Quillmere user guide' "$guide" 2>/dev/null || fail "no user guide in $guide"
page=$(MANWIDTH=200 man quillmere 2>/dev/null)
grep -qF "XSECURELOCK_SAVER=/usr/libexec/xsecurelock/saver_quillmere xsecurelock" <<<"$page" ||
    fail "man quillmere does not name the package's xsecurelock saver"
grep -qF "$guide" <<<"$page" || fail "man quillmere does not name the user guide"
grep -qx 'License: Expat' /usr/share/doc/quillmere/copyright ||
    fail "the copyright file names no licence"
dpkg-query -W -f='${Description}' quillmere | grep -qi 'folder of JPEG' &&
    fail "the package description is the old one"
menu=/usr/share/applications/quillmere-settings.desktop
grep -qx 'Icon=quillmere' "$menu" || fail "the menu entry does not use the program's icon"
desktop-file-validate "$menu" >"$work/menu.log" 2>&1 || fail "the menu entry: $(cat "$work/menu.log")"
for size in 16 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "/usr/share/icons/hicolor/${size}x$size/apps/quillmere.png" 2>/dev/null)" = \
        "${size}x$size" ] || fail "no ${size}x$size icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/quillmere.svg ] || fail "no scalable icon"
metainfo=/usr/share/metainfo/example.tolvane.quillmere.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/metainfo.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/metainfo.log")"

start_xvfb 1024x768x24
home="$work/home"
make_x_user "$home"
as_x_user quillmere /c >"$work/dialog.log" 2>&1 & dialog_pid=$!
pids+=("$dialog_pid")
if dialog=$(wait_for_window '^Quillmere \[settings\]$' 30); then
    settled "$dialog" || true
    # The icon the window manager and the task switcher show: the theme's, 16x16 and larger.
    xprop -id "$dialog" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)' ||
        fail "the settings dialog has no window icon"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 380)) $((Y + 234))
    settled "$dialog" || true
    xdotool click 1
    wait_for_exit "$dialog_pid" 30 || fail "the dialog did not end after Close"
else
    fail "the installed program opened no settings dialog: $(cat "$work/dialog.log")"
fi

# --- The idle switch, then the package's removal --------------------------------------------------
# click: at the window's point, once the program has settled.
click() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    settled "$dialog" || true
    xdotool click 1
}
# Whether GLib would launch a desktop entry: it refuses one whose TryExec program is missing.
launchable() {
    /usr/bin/python3 -c 'import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
try:
    sys.exit(0 if Gio.DesktopAppInfo.new_from_filename(sys.argv[1]) else 1)
except TypeError:  # its constructor returned nothing
    sys.exit(1)' "$1"
}
entry=$home/.config/autostart/quillmere-idle.desktop
values=$home/.config/quillmere/idle-watcher.conf
as_x_user quillmere /c >"$work/switch.log" 2>&1 & dialog_pid=$!
pids+=("$dialog_pid")
if dialog=$(wait_for_window '^Quillmere \[settings\]$' 30); then
    settled "$dialog" || true
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click 307 11             # the Photos tab
    click 24 192             # "Start after" (10 minutes)
    click 380 234            # Close, which applies the switch
    wait_for_exit "$dialog_pid" 30 || fail "the dialog did not end after switching on"
else
    fail "no settings dialog for the idle switch: $(cat "$work/switch.log")"
fi
grep -qx 'TryExec=/usr/lib/quillmere/quillmere' "$entry" 2>/dev/null ||
    fail "the autostart entry names no TryExec program: $(cat "$entry" 2>&1)"
desktop-file-validate "$entry" >"$work/entry.log" 2>&1 ||
    fail "the autostart entry: $(cat "$work/entry.log")"
launchable "$entry" || fail "GLib does not launch the autostart entry while the program is there"
record() { cat "$home"/runtime/QUILLMERE_IDLE_*.pid 2>/dev/null; }
watcher=""
if wait_until 30 record >/dev/null; then
    watcher=$(record | head -n1)
    pids+=("$watcher")
    alive "$watcher" || fail "the recorded watcher $watcher does not run"
    [ "$(readlink "/proc/$watcher/exe")" = /usr/lib/quillmere/quillmere ] ||
        fail "the watcher runs $(readlink "/proc/$watcher/exe")"
else
    fail "the idle switch started no watcher: $(cat "$work/switch.log")"
fi

apt_get remove -y -qq quillmere >"$work/remove.log" 2>&1 ||
    fail "apt-get remove failed: $(tail -n 5 "$work/remove.log")"
if [ -n "$watcher" ]; then
    ! alive "$watcher" || fail "the watcher $watcher still runs after the package's removal"
    grep -q "ended the idle watcher" "$work/remove.log" || fail "the removal did not say so"
fi
[ -f "$entry" ] && grep -qx 'on=true' "$values" ||
    fail "the removal touched the user's idle switch files"
launchable "$entry" && fail "GLib would still launch the autostart entry of a removed program"
# GLib refuses an Exec program that is missing too; with one that is there, the TryExec line
# alone must keep the entry from starting.
sed 's|^Exec=/usr/lib/quillmere/quillmere |Exec=/bin/true |' "$entry" >"$work/other-exec.desktop"
launchable "$work/other-exec.desktop" && fail "the entry's TryExec does not stop it from starting"
purge >"$work/purge.log" 2>&1 || fail "the purge failed: $(tail -n 5 "$work/purge.log")"
[ -f "$entry" ] && [ -f "$home/.config/quillmere/quillmere.cfx" ] ||
    fail "the purge touched the user's files"

e2e_end
