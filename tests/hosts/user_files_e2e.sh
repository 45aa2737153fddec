#!/usr/bin/env bash
# Where an installed program keeps each user's files. Installs into a root-owned prefix (as a
# system-wide install is) and runs the program as an unprivileged user under Xvfb:
#   - the settings dialog reads the settings file beside the program as the default, and its save
#     lands in the user's ~/.config/quillmere/; nothing is written beside the program;
#   - a library in ~/.local/share/quillmere/ is the one "/s" shows;
#   - SIGTERM to "/c" with no image ticked ticks the first without a message box, saves and ends;
#   - a save that cannot be written anywhere shows the error box with the reason;
#   - a per-user install (a prefix the user owns) still keeps the settings beside the program.
# Needs root (to own the prefix and to become another user).
# Usage: PING_WINDOW=<x11_ping_window> user_files_e2e.sh <build folder>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: needs root to install into a root-owned prefix and run as another user"
    exit 77
fi
e2e_begin
chmod 755 "$work"
start_xvfb 1024x768x24

home="$work/home"
make_x_user "$home"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
folder="$prefix/lib/quillmere"
[ "$(stat -c %U "$folder")" = root ] || fail "the prefix is not root's"
grep -qF "is installed as $prefix/bin/quillmere, but $prefix/bin is not on the PATH" \
    "$work/install.log" || fail "the install did not say where the program is: $(cat "$work/install.log")"

# settings_field <file> <index>: the index-th 32-bit field (0, 1: header; 2: interval).
settings_field() { od -An -v -t d4 -j $(($2 * 4)) -N 4 "$1" | tr -d ' '; }
# first_flag <file>: the first image's selection flag.
first_flag() { od -An -v -t u1 -j 48 -N 1 "$1" | tr -d ' '; }
# The system-wide default: interval 5, beside the program.
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
mkdir -p "$work/default"
write_show_files "$work/default" 5 0 0 2 3 1 1 1 1 "$work/red.jpg"
cp "$work/default/quillmere.cfx" "$folder/"
chmod -R a+rX "$prefix"
listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
listing >"$work/before"

# open_dialog <prefix>: "/c" of the program installed there, as the user; sets dialog_pid, dialog,
# and the window's X and Y. click_close: its "Close" button.
open_dialog() {
    as_x_user "$1/bin/quillmere" /c >"$work/dialog.log" 2>&1 & dialog_pid=$!
    pids+=("$dialog_pid")
    dialog=$(wait_for_window '^Quillmere \[settings\]$' 30) || { fail "no settings dialog"; return 1; }
    settled "$dialog" || true
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
}
click_close() {
    xdotool mousemove $((X + 380)) $((Y + 234))
    settled "$dialog" || true
    xdotool click 1
}

# 1. The dialog's save goes to ~/.config/quillmere/, starting from the default beside the program.
user_settings="$home/.config/quillmere/quillmere.cfx"
if open_dialog "$prefix"; then
    click_close
    wait_for_exit "$dialog_pid" 30 || fail "the dialog did not end after Close"
fi
[ -f "$user_settings" ] || fail "the save did not land in ~/.config/quillmere/"
[ -f "$user_settings" ] && [ "$(settings_field "$user_settings" 2)" = 5 ] ||
    fail "the user's settings did not start from the default beside the program"
[ -f "$user_settings" ] && [ "$(stat -c %U "$user_settings")" = "$X_USER" ] ||
    fail "the user's settings file is not the user's"
listing >"$work/after"
cmp -s "$work/before" "$work/after" ||
    fail "something was written beside the program: $(diff "$work/before" "$work/after")"

# 2. A library in ~/.local/share/quillmere/ is the one "/s" shows (the sample library beside the
# program has no red picture of 640 x 480).
mkdir -p "$home/.local/share/quillmere"
write_show_files "$home/.local/share/quillmere" 1000 0 0 2 3 1 1 1 1 "$work/red.jpg"
rm "$home/.local/share/quillmere/quillmere.cfx"
chown -R "$X_USER" "$home/.local"
as_x_user "$prefix/bin/quillmere" /s >"$work/show.log" 2>&1 & show_pid=$!
pids+=("$show_pid")
box=$(wait_for_box red "192 145 831 624" 30)
[ "$box" = "192 145 831 624" ] || fail "\"/s\" does not show the user's library: red box $box"
kill -TERM "$show_pid"
wait_for_exit "$show_pid" 20 || fail "\"/s\" did not end on SIGTERM"

# 3. SIGTERM (a session ending) to "/c" with no image ticked: the first is ticked without the
# message box, the settings are saved and the program ends.
python3 - "$user_settings" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
count = int.from_bytes(data[44:48], 'little')
data[48:48 + count] = bytes(count)
open(path, 'wb').write(data)
PY
[ "$(first_flag "$user_settings")" = 0 ] || fail "could not untick every image"
if open_dialog "$prefix"; then
    kill -TERM "$dialog_pid"
    wait_for_exit "$dialog_pid" 10 || fail "\"/c\" did not end within 10 s of SIGTERM"
    [ "$(first_flag "$user_settings")" = 1 ] || fail "SIGTERM did not save the first image ticked"
fi

# 4. A save that cannot be written anywhere: ~/.config is not the user's to write into. The error
# box names the reason; the program ends after it.
rm -rf "$home/.config"
mkdir -m 755 "$home/.config"
if open_dialog "$prefix"; then
    click_close
    if error_box=$(wait_for_window '^Quillmere$' 30); then
        import -window "$error_box" "$work/error-box.png"
        /usr/bin/convert "$work/error-box.png" -resize 300% "$work/error-box-large.png"
        text=$(tesseract "$work/error-box-large.png" - 2>/dev/null | tr '\n' ' ')
        grep -qF "Permission denied" <<<"$text" || fail "the error box does not say why: $text"
        grep -qF "quillmere.cfx" <<<"$text" || fail "the error box does not name the file: $text"
        xdotool windowfocus --sync "$error_box" 2>/dev/null || true
        xdotool key Return
    else
        fail "a save that could not be written showed no error box"
    fi
    wait_for_exit "$dialog_pid" 30 || fail "the dialog did not end after the error box"
    [ -s "$work/dialog.log" ] && cat "$work/dialog.log"
fi
[ ! -e "$user_settings" ] || fail "a settings file appeared where none could be written"

# 5. A per-user install (a prefix the user owns) keeps the settings beside the program.
own="$work/own"
cmake --install "$build" --prefix "$own" >/dev/null 2>&1 || fail "the per-user install failed"
chown -R "$X_USER" "$own"
rm -rf "$home/.config"
if open_dialog "$own"; then
    click_close
    wait_for_exit "$dialog_pid" 30 || fail "the per-user dialog did not end after Close"
fi
[ -f "$own/lib/quillmere/quillmere.cfx" ] || fail "a per-user install did not save beside the program"
[ ! -e "$home/.config/quillmere" ] || fail "a per-user install saved into ~/.config"

e2e_end
