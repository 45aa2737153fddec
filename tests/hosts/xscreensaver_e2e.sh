#!/usr/bin/env bash
# The real XScreenSaver runs Quillmere as a hack with the ~/.xscreensaver lines from the README:
# "xscreensaver-command -activate" shows the library's picture as "/s" would, "-deactivate" ends
# the hack. XScreenSaver runs no hack as root, so under root the test runs it as an unprivileged
# user (created when missing). Leaves a screenshot of the sample library under XScreenSaver in
# <output folder>/xscreensaver.png.
# Usage: xscreensaver_e2e.sh <quillmere> <sample library> <README.md> <output folder>
set -euo pipefail
program=$1
sample_library=$2
readme=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
chmod 755 "$work"
start_xvfb 1024x768x24
saver_user=$(id -un)
as_user() { "$@"; }
before_cleanup() { # XScreenSaver and its hack end before their server goes
    [ -z "${home:-}" ] || as_user env HOME="$home" xscreensaver-command -exit >/dev/null 2>&1 || true
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait_for_exit "$p" 10 || true; done
}

if [ "$(id -u)" -eq 0 ]; then
    saver_user=quillmere-saver
    ensure_system_user "$saver_user"
    as_user() { runuser -u "$saver_user" -- "$@"; }
    # The private X server lets that user in.
    xhost "+SI:localuser:$saver_user" >/dev/null
fi

make_app "$program"
write_library 0
chmod -R a+rX "$work/app"
home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
# The lines the README gives for ~/.xscreensaver, as written there, and what a test needs besides:
# no lock, no fading, no splash, no blanking of its own accord.
python3 - "$readme" >"$home/.xscreensaver" <<'PY'
import sys
text = open(sys.argv[1]).read()
start = text.index('```', text.index('~/.xscreensaver`:')) + 3
block = text[text.index('\n', start) + 1:text.index('```', start)]
print(block, end='')
PY
grep -q '^programs:.*quillmere --root' "$home/.xscreensaver" ||
    fail "the README's ~/.xscreensaver lines name no quillmere --root"
printf 'lock: False\nfade: False\nunfade: False\nsplash: False\ntimeout: 2:00:00\n' >>"$home/.xscreensaver"
chown -R "$saver_user" "$home"

export XSCREENSAVER_TEST_PATH="$work/app:$PATH"
run_user() { as_user env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$DISPLAY" \
    PATH="$XSCREENSAVER_TEST_PATH" "$@"; }

run_user xscreensaver -no-splash >"$work/xscreensaver.log" 2>&1 & daemon=$!; pids+=("$daemon")
for _ in $(seq 1 100); do run_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.2; done
run_user xscreensaver-command -version >/dev/null 2>&1 || fail "XScreenSaver did not start"

# The hacks of this test's XScreenSaver alone (other tests may run the program as the same user):
# those with this test's home in their environment.
hack_pids() {
    local pid
    for pid in $(pgrep -u "$saver_user" -x quillmere); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "HOME=$home" && echo "$pid"
    done
    return 0
}

# activate_and_wait <red box expected or "any">: activates and waits for the hack's picture.
run_user xscreensaver-command -activate >/dev/null
box=$(wait_for_box red "192 145 831 624" 40)
[ "$box" = "192 145 831 624" ] ||
    fail "XScreenSaver's hack does not show the 640x480 picture at (192, 145): red box $box"
check_pixels "$work/box.png" 0,0,black 191,300,black 832,300,black 500,10,black 1023,767,black ||
    fail "not black around the picture under XScreenSaver"
[ -n "$(hack_pids)" ] || fail "no quillmere process under XScreenSaver"
for pid in $(hack_pids); do
    tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^XSCREENSAVER_WINDOW=0x' ||
        fail "the hack got no XSCREENSAVER_WINDOW"
done
run_user xscreensaver-command -deactivate >/dev/null
for _ in $(seq 1 100); do [ -z "$(hack_pids)" ] && break; sleep 0.2; done
[ -z "$(hack_pids)" ] || fail "-deactivate did not end the hack"
box=$(wait_for_box red none 20)
[ "$box" = none ] || fail "the picture stayed after -deactivate: red box $box"
grep -i "quillmere" "$work/xscreensaver.log" | grep -i "crashed\|exited\|status\|signal" && fail "XScreenSaver reports the hack ended badly"

# The README's screenshot: the sample library as it comes.
cp "$sample_library" "$work/app/quillmere.cfl"
rm -f "$work/app/quillmere.cfx" # the defaults: every image, shuffled, the clock on
run_user xscreensaver-command -activate >/dev/null
for _ in $(seq 1 80); do
    shot=$(shoot screenshot)
    [ "$(/usr/bin/convert "$shot" -format '%[fx:mean>0.05]' info:)" = 1 ] && break
    sleep 0.5
done
[ "$(/usr/bin/convert "$shot" -format '%[fx:mean>0.05]' info:)" = 1 ] ||
    fail "the sample library shows nothing under XScreenSaver"
mkdir -p "$output"
cp "$shot" "$output/xscreensaver.png"
run_user xscreensaver-command -deactivate >/dev/null

e2e_end
