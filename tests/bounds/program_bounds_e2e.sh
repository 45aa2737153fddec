#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program on decompression bombs, under a private Xvfb: "/s" and "/c" report the error in
# the program's error box, read off the screen, stay far below the decode bound in memory and do not
# hang; a flat 4000 x 3000 picture saved by ImageMagick, progressive, still shows.
# Usage: program_bounds_e2e.sh PROGRAM
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../xvfb-lib.sh
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb || exit 1
pid=
before_cleanup() { [ -z "$pid" ] || kill "$pid" 2>/dev/null; }

BOUND_KB=$((1800 * 1024)) # the README's bound for one picture's decode: 1800 MiB
# Each bomb declares 588 MB of pixels: a run that stays below this never allocated them.
SMALL_KB=$((250 * 1024))

mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"
app="$work/app/quillmere"
make_bombs "$work"
/usr/bin/convert -size 4000x3000 xc:'rgb(58,110,165)' -interlace plane "$work/flat.jpg"

# use_library FILE...: the library of these pictures beside the program, with settings that show
# them in order every 1000 s, no clock, ended by a key but not by the mouse.
use_library() { write_show_files "$work/app" 1000 0 0 0 0 1 1 1 0 "$@"; }

# start MODE: runs the program under /usr/bin/time -v; $pid is the program's own process.
start() {
    /usr/bin/time -v -o "$work/time.txt" "$app" "$1" &
    timer=$!
    pid=
    for _ in $(seq 1 100); do
        pid=$(pgrep -P "$timer" | head -n1)
        [ -n "$pid" ] && break
        sleep 0.1
    done
}

# finish NAME: waits for the program to end (20 s at most, then ends it) and checks its peak memory.
finish() {
    if ! wait_for_exit "$pid" 20; then
        fail "$1: the program did not end"
        kill "$pid" 2>/dev/null
    fi
    wait "$timer" 2>/dev/null
    pid=
    local peak
    peak=$(peak_kb "$work/time.txt")
    echo "$1: peak $peak kB"
    [ -n "$peak" ] && [ "$peak" -lt "$BOUND_KB" ] || fail "$1 peaked at ${peak:-?} kB, above the bound"
    [ -n "$peak" ] && [ "$peak" -lt "$SMALL_KB" ] || fail "$1 peaked at ${peak:-?} kB"
}

# The text of a window, read off the screen.
window_text() {
    import -window "$1" "$work/window.png" 2>/dev/null &&
        /usr/bin/convert "$work/window.png" -resize 400% -colorspace gray "$work/window-big.png" &&
        tesseract "$work/window-big.png" - 2>/dev/null
}

# Prints the id of a visible window whose text holds "JPEG error", waiting up to $1 s.
wait_for_error_box() {
    local id end=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$end" ]; do
        for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            [ "$WIDTH" -lt 600 ] && [ "$HEIGHT" -lt 400 ] || continue
            if window_text "$id" | grep -q "JPEG error"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

# expect_bomb_error NAME [ends-show]: the error box shows "JPEG error #41"; Return dismisses it,
# or, over a slideshow that keys end, ends the slideshow and the box with it.
expect_bomb_error() {
    local box text
    if ! box=$(wait_for_error_box 60); then
        fail "$1: no error box"
        return 1
    fi
    text=$(window_text "$box" | tr '\n' ' ')
    echo "$1: the box says: $text"
    grep -q "JPEG error #41" <<<"$text" || fail "$1: the box says '$text'"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    if [ "${2:-}" = ends-show ]; then
        wait_for_exit "$pid" 10 || fail "$1: a key on the box did not end the slideshow"
        return 0
    fi
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "$1: the error box stayed after Return"
}

# "/s": the error box over the black screen; a key ends the slideshow, box and all.
for bomb in bomb.jpg bomb-progressive.jpg; do
    use_library "$work/$bomb"
    start /s
    expect_bomb_error "/s, $bomb" ends-show
    finish "/s, $bomb"
done

# "/c" with the bomb first: the error is reported. Whatever the dialog does after the box, it ends
# when asked (or on its own).
use_library "$work/bomb-progressive.jpg" "$work/tiny.jpg"
start /c
expect_bomb_error "/c, progressive bomb first"
if kill -0 "$pid" 2>/dev/null && window=$(wait_for_window '^Quillmere \[settings\]$' 5); then
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key alt+F4
    wait_for_exit "$pid" 10 || kill "$pid" 2>/dev/null
fi
finish "/c, progressive bomb first"

# A flat 4000 x 3000 progressive picture shows: its middle fills the screen.
use_library "$work/flat.jpg"
start /s
near_flat() { # r,g,b within 6 of the picture's colour
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$b" ] && [ $((r > 58 ? r - 58 : 58 - r)) -le 6 ] && [ $((g > 110 ? g - 110 : 110 - g)) -le 6 ] &&
        [ $((b > 165 ? b - 165 : 165 - b)) -le 6 ]
}
shown=
end=$((SECONDS + 60))
while [ "$SECONDS" -lt "$end" ]; do
    near_flat "$(pixel_at 512 384 2>/dev/null)" && { shown=1; break; }
    sleep 0.2
done
[ -n "$shown" ] || fail "the flat picture is not shown: the middle is $(pixel_at 512 384)"
[ "$(xdotool search --onlyvisible --name '^Quillmere$' | wc -l)" -eq 1 ] || fail "a box over the flat picture"
xdotool key Escape
SMALL_KB=$BOUND_KB finish "/s, flat 4000x3000 progressive"

e2e_end
