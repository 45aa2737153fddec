#!/usr/bin/env bash
# The Debian package as a user gets it: installed with apt-get (its dependencies resolved), the
# program run from /usr/bin by an unprivileged user under Xvfb (its settings dialog opens, and
# Close saves into that user's ~/.config/quillmere/), "man quillmere-library" and "man quillmere"
# work, and XScreenSaver's hack folder leads to the program. Removes the package afterwards; skips
# (status 77) when a quillmere package is installed already, which it must not replace.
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
if dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: a quillmere package is installed already"
    exit 77
fi
e2e_begin
before_cleanup() { dpkg --purge quillmere >/dev/null 2>&1 || true; }
chmod 755 "$work"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { fail "apt-get install failed: $(tail -n 5 "$work/apt.log")"; e2e_end; }

[ "$(readlink -f /usr/bin/quillmere)" = /usr/lib/quillmere/quillmere ] || fail "/usr/bin/quillmere"
[ "$(readlink -f /usr/libexec/xscreensaver/quillmere)" = /usr/lib/quillmere/quillmere ] ||
    fail "the XScreenSaver hack does not lead to the program"
[ -x /usr/libexec/xsecurelock/saver_quillmere ] || fail "no xsecurelock saver"
[ -f /usr/share/xscreensaver/config/quillmere.xml ] || fail "no XScreenSaver description"
grep -q '^Keywords=' /usr/share/applications/quillmere-settings.desktop ||
    fail "the desktop entry has no Keywords"
for page in quillmere quillmere-library; do
    MANWIDTH=80 man "$page" 2>/dev/null | grep -q . || fail "man $page shows nothing"
done
/usr/bin/quillmere-library check /usr/lib/quillmere/quillmere.cfl >/dev/null ||
    fail "the sample library does not check"

start_xvfb 1024x768x24
home="$work/home"
make_x_user "$home"
as_x_user quillmere /c >"$work/dialog.log" 2>&1 & dialog_pid=$!
pids+=("$dialog_pid")
if dialog=$(wait_for_window '^Quillmere \[settings\]$' 30); then
    settled "$dialog" || true
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 380)) $((Y + 234))
    settled "$dialog" || true
    xdotool click 1
    wait_for_exit "$dialog_pid" 30 || fail "the dialog did not end after Close"
else
    fail "the installed program opened no settings dialog: $(cat "$work/dialog.log")"
fi
[ -f "$home/.config/quillmere/quillmere.cfx" ] || fail "the save did not land in ~/.config/quillmere/"
[ ! -e /usr/lib/quillmere/quillmere.cfx ] || fail "a settings file was written into /usr"

e2e_end
