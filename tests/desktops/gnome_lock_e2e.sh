#!/usr/bin/env bash
# Locking as the show ends, on a real GNOME (gnome-shell 43 headless and its own lock screen):
# with lock=true in the show options' file, the key that ends the show first has GNOME lock the
# session, and the show leaves only once the lock screen is up (org.gnome.ScreenSaver.GetActive),
# within a few seconds; also when the key is one the shell keeps for itself (Super). Without the
# option the show ends as ever and nothing locks.
# Usage: gnome_lock_e2e.sh <quillmere>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/gnome-lib.sh"
gnome_e2e_begin "$@"
program=$1

app=$work/app
mkdir -p "$app" "$GNOME_HOME/.config/quillmere"
cp "$program" "$app/quillmere"
/usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 "$work/red.jpg"
write_show_files "$app" 1000 0 0 0 0 1 0 0 0 "$work/red.jpg"
chown -R "$GNOME_USER" "$app" "$GNOME_HOME/.config"
start_gnome_input || { fail "no virtual input"; e2e_end; }

lock_option() {
    printf 'lock=%s\n' "$1" >"$GNOME_HOME/.config/quillmere/show.conf"
    chown "$GNOME_USER" "$GNOME_HOME/.config/quillmere/show.conf"
}
show_gone() { ! kill -0 "$show" 2>/dev/null; }
start_show() {
    as_gnome_user_exec "$app/quillmere" /s >"$work/show.log" 2>&1 &
    show=$!
    pids+=("$show")
    wait_until 30 gnome_picture_shown || { fail "no picture, line ${BASH_LINENO[0]}"; cat "$work/show.log"; return 1; }
}

[ "$(gnome_query lock-active)" = off ] || fail "the desktop is locked before the test"

# Without the option: the key ends the show and nothing locks.
lock_option false
if start_show; then
    gnome_send key $KEY_ESC
    wait_until 20 show_gone || fail "Esc did not end the show"
    [ "$(gnome_query lock-active)" = off ] || fail "the show locked the desktop without being asked"
fi

# With it: Esc, then Super. The lock is up by the time the show has gone; the show goes within
# seconds (the locker's bound is 2 s).
while IFS='|' read -r name codes; do
    lock_option true
    start_show || continue
    pressed=$SECONDS
    # shellcheck disable=SC2086
    gnome_send key $codes || fail "$name: the desktop refused the key"
    wait_until 20 show_gone || { fail "$name did not end the show"; continue; }
    took=$((SECONDS - pressed))
    if ! gnome_locked; then
        fail "$name: the show ended with the desktop unlocked (after $took s)"
        wait_until 10 gnome_locked && echo "the lock came $((SECONDS - pressed)) s after the key"
    fi
    [ "$took" -le 6 ] || fail "$name: the show took $took s to end"
    # The lock screen is left through gnome-shell's unlock; the next case needs the desktop back.
    as_gnome_user gdbus call --session -d org.gnome.ScreenSaver -o /org/gnome/ScreenSaver \
        -m org.gnome.ScreenSaver.SetActive false >/dev/null || true
    wait_until 20 eval '! gnome_locked' || { fail "the desktop does not unlock for the next case"; break; }
done <<KEYS
Esc|$KEY_ESC
Super|$KEY_LEFTMETA
KEYS
e2e_end
