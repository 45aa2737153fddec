#!/bin/bash
# The settings dialog of the real program under Xvfb (no window manager) with awkward image
# libraries, each checked on the screen and in the saved file; the keyboard focus at start and after
# the at-least-one-image box followed by a preview; the clock-format list's drawn height; the
# memory after clicking through six 12-megapixel photos.
# Usage: dialog_libraries_e2e.sh PROGRAM MAKE_LIBRARY WORK
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 WORK=$3
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"

# A failure shows what the program said.
before_cleanup() { [ "$failures" -eq 0 ] || [ ! -f "$WORK/app.log" ] || sed 's/^/  app: /' "$WORK/app.log"; }

# settings_file FLAGS... : a settings file with the default values and the given image flags.
settings_file() {
    local words
    words=$(printf '%08x' 1 0 10 1 1 0 0 1 1 1 1 $#)
    printf '%s' "$words" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
    local flag
    # shellcheck disable=SC2059 # the format is the escape of one byte
    for flag in "$@"; do printf "\\x$(printf '%02x' "$flag")"; done
    printf '%08x' 40000 0 40000 | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
}

# saved_flags : "count: flag flag ..." of the settings file beside the program.
saved_flags() {
    local file=$WORK/app/quillmere.cfx
    local count
    count=$(od -An -v -tu4 -j44 -N4 "$file" | tr -d ' ')
    echo "$count: $(od -An -v -tu1 -j48 -N"$count" "$file" | xargs)"
}

# frame_content : "w h" of whatever differs from the page's background inside the thumbnail frame
# (183 x 183 at 223, 2 on the page), "0 0" when nothing is drawn there.
frame_content() {
    shoot shot >/dev/null
    local x=$((WIN_X + PAGE_X + 223)) y=$((WIN_Y + PAGE_Y + 2))
    /usr/bin/convert "$WORK/shot.png" -crop "183x183+$x+$y" +repage -bordercolor "$PAGE_BG" -border 1 \
        -fuzz 3% -trim -format '%w %h' info: 2>/dev/null |
        awk '{ if ($1 <= 1 && $2 <= 1) print "0 0"; else print $1, $2 }'
}

# wait_for_frame W H : until the frame shows content of that size (generous bound).
wait_for_frame() {
    local seen
    for _ in $(seq 1 100); do
        seen=$(frame_content)
        [ "$seen" = "$1 $2" ] && return 0
        sleep 0.1
    done
    echo "frame shows $seen, expected $1 $2" >&2
    return 1
}

close_dialog() {
    press_in "$DIALOG" alt+F4
    wait_for_app_exit || die "the dialog did not close on Alt+F4"
}

focused_window() {
    xdotool getwindowfocus 2>/dev/null
}

# wait_for_focus WINDOW : until the X input focus is on WINDOW.
wait_for_focus() {
    for _ in $(seq 1 100); do
        [ "$(focused_window)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "focus is on $(focused_window), not $1" >&2
    return 1
}

start_session || die "no X server"
CMYK=$WORK/cmyk.jpg
/usr/bin/convert -size 800x600 gradient:navy-orange -quality 90 -colorspace CMYK "$CMYK" ||
    die "cannot make the CMYK picture"

# Where the page sits: measured once on a library whose first picture fills the frame's width.
make_library 800x600 || die "cannot make the library"
start_dialog || die "the dialog did not open"
wait_for_focus "$DIALOG" || die "the dialog did not get the keyboard at start"
shoot shot >/dev/null
read -r tx ty _ _ < <(dark_box "$WORK/shot.png" $((WIN_X + 216)) $((WIN_Y + 20)) 196 196)
[ -n "${tx:-}" ] || die "no first thumbnail"
PAGE_X=$((tx - WIN_X - 223)) PAGE_Y=$((ty - WIN_Y - 25))
PAGE_BG=$(/usr/bin/convert "$WORK/shot.png" -format "%[pixel:p{$((WIN_X + PAGE_X + 214)),$((WIN_Y + PAGE_Y + 100))}]" info:)
close_dialog
echo "page at $PAGE_X,$PAGE_Y, background $PAGE_BG; keyboard on the dialog at start"

# kind | library entries | thumbnail drawn (w h, 0 0 = nothing) | error box | saved flags
# Every file starts with flags 1 0 1. Without a library they stay; otherwise one per image.
CASES=(
    "missing||note|no|3: 1 0 1"
    "empty||0 0|no|0: "
    "undecodable first|undecodable:800x600 800x600|0 0|yes|2: 1 0"
    "0-byte first|empty 800x600|0 0|no|2: 1 0"
    "CMYK first|@$CMYK 800x600|any|any|2: 1 0"
    "greyscale first|grey:800x600 800x600|182 137|no|2: 1 0"
    "progressive first|progressive:800x600 800x600|182 137|no|2: 1 0"
)
for case in "${CASES[@]}"; do
    IFS='|' read -r kind entries drawn errorBox flags <<<"$case"
    rm -f "$WORK/app/quillmere.cfl" "$WORK/app/quillmere.cfx"
    settings_file 1 0 1 >"$WORK/app/quillmere.cfx"
    if [ "$kind" != missing ]; then
        # shellcheck disable=SC2086
        make_library $entries || die "$kind: cannot make the library"
    fi
    start_dialog || die "$kind: the dialog did not open"
    box=""
    if [ "$errorBox" = yes ]; then
        box=$(wait_for_settled_window '^Quillmere$') || die "$kind: no error box"
    elif [ "$errorBox" = any ]; then
        # CMYK decodes where the decoder converts it; elsewhere it is the undecodable case.
        for _ in $(seq 1 30); do
            box=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | head -n1)
            [ -n "$box" ] && break
            [ "$(frame_content)" = "182 137" ] && break
            sleep 0.1
        done
    fi
    if [ -n "$box" ]; then
        press_in "$box" Return
        for _ in $(seq 1 100); do
            xdotool search --onlyvisible --name '^Quillmere$' >/dev/null 2>&1 || break
            sleep 0.1
        done
        wait_for_focus "$DIALOG" || die "$kind: the keyboard did not come back after the box"
        [ "$drawn" = any ] && drawn="0 0"
    fi
    # shellcheck disable=SC2086 # a drawn size is "WIDTH HEIGHT", two arguments
    case "$drawn" in
    note)
        read -r nw nh < <(frame_content)
        [ "$nw" -gt 100 ] && [ "$nh" -gt 60 ] || die "$kind: no note in the frame (${nw}x$nh)"
        ;;
    any) wait_for_frame 182 137 || die "$kind: neither a thumbnail nor an error" ;;
    *) wait_for_frame $drawn || die "$kind: the frame does not show $drawn" ;;
    esac
    if [ "$kind" != missing ] && [ "$kind" != empty ]; then
        # The second image shows; back on the first, the frame shows what it did, no second box.
        click_at $((WIN_X + PAGE_X + 160)) $((WIN_Y + PAGE_Y + 6 + 8)) # the first item's text
        press_in "$DIALOG" Down
        wait_for_frame 182 137 || die "$kind: the second image is not shown"
        press_in "$DIALOG" Up
        [ "$drawn" = "0 0" ] && { wait_for_frame 0 0 || die "$kind: the first image draws"; }
        xdotool search --onlyvisible --name '^Quillmere$' >/dev/null 2>&1 &&
            die "$kind: the error was reported again"
    fi
    close_dialog
    [ "$(saved_flags)" = "$flags" ] || die "$kind: saved flags $(saved_flags), expected $flags"
    echo "$kind: opens, frame ${drawn}${box:+, error box once}, saved flags $flags"
done

# Alt+F4 while a large picture's thumbnail is being made (about a second here): the window goes
# within half a second.
make_library 800x600 progressive:6000x4000 || die "cannot make the large library"
start_dialog || die "the dialog did not open"
wait_for_frame 182 137 || die "no first thumbnail"
click_at $((WIN_X + PAGE_X + 160)) $((WIN_Y + PAGE_Y + 6 + 8))
xdotool key Down
started=$(date +%s%N)
xdotool key alt+F4
while xdotool search --onlyvisible --name '^Quillmere \[settings\]$' >/dev/null 2>&1; do
    [ $(( ($(date +%s%N) - started) / 1000000 )) -gt 10000 ] && break
done
gone=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$gone" -le 500 ] || die "the window went ${gone} ms after Alt+F4 during a decode"
wait_for_app_exit || die "the program did not end after Alt+F4"
echo "Alt+F4 during a large decode: window gone after ${gone} ms"

# The keyboard after the at-least-one-image box and a preview: "All off", "Show me now!", answer
# the box, end the slideshow with a key; the dialog has the keyboard again.
make_library 800x600 600x800 || die "cannot make the library"
rm -f "$WORK/app/quillmere.cfx"
start_dialog || die "the dialog did not open"
wait_for_frame 182 137 || die "no first thumbnail"
click_at $((WIN_X + PAGE_X + 6 + 41)) $((WIN_Y + PAGE_Y + 34 + 12))     # All off
click_at $((WIN_X + 8 + 60)) $((WIN_Y + 222 + 12))                      # Show me now!
BOX=$(wait_for_settled_window '^Quillmere$') || die "no message box before the preview"
press_in "$BOX" Return
for _ in $(seq 1 100); do
    SHOW=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -v "^$BOX$" | head -n1)
    [ -n "$SHOW" ] && break
    sleep 0.1
done
[ -n "${SHOW:-}" ] || die "the preview did not start"
wait_for_focus "$SHOW" || die "the preview did not get the keyboard"
xdotool key space
wait_for_focus "$DIALOG" || die "the keyboard did not come back to the dialog after the preview"
echo "keyboard back on the dialog after the box and the preview"

# The clock-format list: its drawn height is 25 rows, measured against the 6-row place list.
popup_height() {
    local dialog
    dialog=$(printf '0x%x' "$DIALOG")
    xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | while read -r id; do
        [ "$((id))" = "$((dialog))" ] && continue
        xwininfo -id "$id" | awk '/Map State: IsViewable/{v=1} /Height:/{h=$2} END{if (v) print h}'
    done | sort -n | tail -n1
}
click_at $((WIN_X + 8 + 30)) $((WIN_Y + 10)) # the Settings tab
click_at $((WIN_X + PAGE_X + 3 + 52 + 60)) $((WIN_Y + PAGE_Y + 57 + 76 + 10))
for _ in $(seq 1 50); do six=$(popup_height); [ -n "$six" ] && [ "$six" -gt 40 ] && break; sleep 0.1; done
xdotool key Escape
click_at $((WIN_X + PAGE_X + 3 + 52 + 60)) $((WIN_Y + PAGE_Y + 57 + 48 + 10))
for _ in $(seq 1 50); do all=$(popup_height); [ -n "$all" ] && [ "$all" -gt "${six:-0}" ] && break; sleep 0.1; done
xdotool key Escape
[ -n "${six:-}" ] && [ -n "${all:-}" ] || die "no drop-down list was drawn"
# Each list has the same frame; 6 rows against 25 rows.
row=$(( (all - six) / 19 ))
frame=$(( six - 6 * row ))
rows=$(( (all - frame + row / 2) / row ))
[ "$rows" -eq 25 ] || die "the format list shows $rows rows (${all} px; 6 rows are ${six} px)"
echo "format list drawn with 25 rows (${all} px high; the 6-row list is ${six} px)"
# Until no list is open: nothing viewable besides the dialog, or nothing taller than 248 px.
for _ in $(seq 1 50); do
    open=$(popup_height)
    [ -z "$open" ] || [ "$open" -le 248 ] && break
    xdotool key Escape
    sleep 0.1
done
click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12)) # Close
wait_for_app_exit || die "the dialog did not close"

# Memory: six 12-megapixel photos clicked through stay within the baseline plus three decoded
# pictures (4000 x 3000 x 3 bytes each).
make_library 4000x3000 4000x3000 4000x3000 4000x3000 4000x3000 4000x3000 ||
    die "cannot make the photo library"
start_dialog || die "the dialog did not open"
wait_for_frame 182 137 || die "no first thumbnail"
click_at $((WIN_X + PAGE_X + 160)) $((WIN_Y + PAGE_Y + 6 + 8))
rss() { awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status"; }
baseline=$(rss)
centre() {
    shoot shot >/dev/null
    /usr/bin/convert "$WORK/shot.png" -format "%[pixel:p{$((WIN_X + PAGE_X + 223 + 91)),$((WIN_Y + PAGE_Y + 25 + 68))}]" info:
}
for i in 2 3 4 5 6; do
    before=$(centre)
    press_in "$DIALOG" Down
    for _ in $(seq 1 100); do [ "$(centre)" != "$before" ] && break; sleep 0.1; done
    [ "$(centre)" != "$before" ] || die "photo $i was not shown"
    wait_for_frame 182 137 || die "photo $i has no thumbnail"
done
after=$(rss)
peak=$(awk '/^VmHWM:/{print $2}' "/proc/$APP_PID/status")
limit=$((baseline + 3 * 4000 * 3000 * 3 / 1024))
echo "memory: baseline ${baseline} kB, after six photos ${after} kB, peak ${peak} kB, limit ${limit} kB"
[ "$after" -le "$limit" ] || die "memory after six photos ${after} kB exceeds ${limit} kB"
close_dialog
e2e_end
