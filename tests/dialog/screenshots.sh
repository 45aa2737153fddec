#!/bin/bash
# Makes the README's pictures of the settings dialog from the real program under Xvfb: its three
# pages and the photo folders' page, the information window and the slideshow preview. The test
# writes them into the build folder; scripts/update-screenshots.sh copies them into docs/.
# Usage: screenshots.sh PROGRAM MAKE_LIBRARY OUTPUT_FOLDER [WORK [LIBRARY]]
# With LIBRARY (the bundled sample library) the pictures show it; otherwise a generated one.
set -u
PROGRAM=$1 MAKE_LIBRARY=$2 OUT=$3 WORK=${4:-} LIBRARY=${5:-}
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin "$WORK"
WORK=$work


# window_shot WINDOW FILE: a picture of the window once it has stopped changing (two captures in a
# row alike), so that it shows what was painted, not a half-drawn frame. WINDOW "root": the screen.
window_shot() {
    local previous="$WORK/previous.png"
    import -window "$1" "$previous" || die "cannot capture $2"
    wait_until 30 same_again "$1" "$previous" || die "$2 never stopped changing"
    mv "$previous" "$OUT/$2"
}
same_again() {
    import -window "$1" "$WORK/current.png" || return 1
    /usr/bin/compare -metric AE "$2" "$WORK/current.png" null: >/dev/null 2>&1 && return 0
    mv "$WORK/current.png" "$2"
    return 1
}
window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

mkdir -p "$OUT"
start_session || die "no X server"
if [ -n "$LIBRARY" ]; then
    cp "$LIBRARY" "$WORK/app/quillmere.cfl" || die "cannot copy $LIBRARY"
else
    make_library 1024x768 800x600 600x800 640x480 || die "cannot make the library"
fi
start_dialog || die "the dialog did not open"
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 100))

window_shot "$DIALOG" settings-images.png
press_in "$DIALOG" ctrl+Tab
window_shot "$DIALOG" settings-about.png

# The information window, from the About page's button.
click_at $((WIN_X + 200)) $((WIN_Y + 200))
INFO=$(wait_for_settled_window '^Quillmere$') || die "no information window"
window_shot "$INFO" information-window.png
read -r ix iy < <(window_origin "$INFO")
click_at $((ix + 514 + 37)) $((iy + 389 + 10))
wait_until 30 window_gone '^Quillmere$' || die "the information window did not close"

# The photo folders' page and the show options' page come after the three designed pages, then
# the first one again.
press_in "$DIALOG" ctrl+Tab
window_shot "$DIALOG" settings-photos.png
press_in "$DIALOG" ctrl+Tab
window_shot "$DIALOG" settings-show.png
press_in "$DIALOG" ctrl+Tab
window_shot "$DIALOG" settings-settings.png

# The slideshow preview, closed again with a key.
click_at $((WIN_X + 100)) $((WIN_Y + 222 + 12))
wait_for_settled_window '^Quillmere$' >/dev/null || die "no slideshow preview"
window_shot root slideshow.png
xdotool key space
wait_until 30 window_gone '^Quillmere$' || die "the slideshow preview did not close"
click_at $((WIN_X + 344 + 36)) $((WIN_Y + 222 + 12))
wait_for_app_exit || die "the program did not end"
ls -l "$OUT"
e2e_end
