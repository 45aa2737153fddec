#!/bin/bash
# quillmere-library create on a tree of photo folders as a user has them: what goes in, in which
# order, at which size and which way up, and what is named as skipped with which reason; --fit
# screen and the size warnings under Xvfb; bad input (an unreadable folder, a folder without
# pictures, a disk that fills) leaving any old library as it was.
# Usage: photo_folders_e2e.sh TOOL
set -u
TOOL=$1
CONVERT=/usr/bin/convert
# shellcheck source=../xvfb-lib.sh
source "$(dirname "$0")/../xvfb-lib.sh"
e2e_begin
cd "$work" || exit 1

run() { # EXPECTED_STATUS ARGUMENTS...: the tool's stdout in out.txt, stderr in err.txt
    local expected=$1
    shift
    "$TOOL" "$@" >out.txt 2>err.txt
    local status=$?
    [ "$status" -eq "$expected" ] || fail "'$*' exited $status, expected $expected: $(cat err.txt)"
}
expect_in() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 has '$2'"; }
# colour IMAGE X Y: the pixel's colour as "R,G,B" (each rounded to 0 or 255)
colour() {
    $CONVERT "$1" -format "%[fx:round(p{$2,$3}.r)*255],%[fx:round(p{$2,$3}.g)*255],%[fx:round(p{$2,$3}.b)*255]" info:
}

# The upright picture: 300x200, red in its top-left quarter, green in its top-right, blue below.
$CONVERT -size 300x200 xc:blue -fill red -draw 'rectangle 0,0 149,99' \
    -fill lime -draw 'rectangle 150,0 299,99' upright.png
# For EXIF orientation N, the stored picture that orientation N turns upright, tagged with N.
stored_for=(none "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 270" "-transverse" "-rotate 90")
exif() { # the APP1 segment of a big-endian EXIF block holding orientation $1
    # shellcheck disable=SC2059 # the format is the bytes' escapes
    printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00'"\\x0$1"'\x00\x00\x00\x00\x00\x00'
}
mkdir -p tree/Holiday/turned tree/Holiday/nested/deeper tree/Holiday/2019 tree/other
for n in 1 2 3 4 5 6 7 8; do
    # shellcheck disable=SC2086
    $CONVERT upright.png ${stored_for[$n]} -quality 95 stored.jpg
    { head -c 2 stored.jpg; exif "$n"; tail -c +3 stored.jpg; } >"tree/Holiday/turned/o$n.jpg"
done
$CONVERT -size 120x80 xc:orange tree/Holiday/2019/IMG_2.jpg
$CONVERT -size 120x80 xc:purple tree/Holiday/2019/IMG_10.jpg
$CONVERT -size 3000x2000 gradient:yellow-navy tree/Holiday/nested/deeper/large.jpg
$CONVERT -size 400x300 xc:none -fill red -draw 'rectangle 0,0 199,299' tree/Holiday/nested/clear.png
$CONVERT -size 90x60 xc:teal tree/Holiday/nested/small.gif
echo "packing list" >tree/Holiday/notes.txt
echo "not really a photo" >tree/Holiday/IMG_5000.HEIC
printf '\x00\x00\x00\x18ftypheic\x00\x00\x00\x00mif1heic' >tree/Holiday/IMG_5001.HEIC
head -c 20 tree/Holiday/2019/IMG_2.jpg >tree/Holiday/damaged.jpg
echo "hidden" >tree/Holiday/.DS_Store
: >tree/Holiday/empty.jpg

# The whole tree with --fit for a 800x600 screen: picture area 800x558.
run 0 create --fit 800x600 lib.cfl tree/Holiday
expect_in err.txt "Fitting pictures into 800x558, the picture area of a 800x600 screen"
# Skipped, each with its reason, all named before the first picture is done.
skips=(
    "tree/Holiday/IMG_5000.HEIC: not a picture"
    "tree/Holiday/IMG_5001.HEIC: HEIC: not supported; convert it to JPEG first"
    "tree/Holiday/notes.txt: not a picture"
    "tree/Holiday/empty.jpg: empty file"
)
for skip in "${skips[@]}"; do expect_in err.txt "skipped $skip"; done
first_done=$(grep -n '^\[1/' err.txt | cut -d: -f1)
last_sniff=$(grep -n 'not a picture\|not supported\|empty file' err.txt | tail -1 | cut -d: -f1)
[ -n "$first_done" ] && [ "$last_sniff" -lt "$first_done" ] ||
    fail "the first-bytes skips were not all named before decoding: $(cat err.txt)"
expect_in err.txt "skipped tree/Holiday/damaged.jpg: damaged JPEG: JPEG error #"
lacks err.txt ".DS_Store"
expect_in out.txt "Wrote lib.cfl: 13 images"
expect_in out.txt "skipped 5 files"
# One line per picture when stderr is no terminal: 14 decoded, the damaged one skipped.
[ "$(grep -c '^\[[0-9]*/14\] ' err.txt)" -eq 13 ] || fail "not one line per picture: $(cat err.txt)"
expect_in err.txt "tree/Holiday/nested/deeper/large.jpg: 800x533 from 3000x2000"
expect_in err.txt "tree/Holiday/turned/o6.jpg: 300x200 turned upright"

# What went in, in natural name order with sub-folders where their names fall.
run 0 list lib.cfl
expected_sizes=(
    "120x80"  # 2019/IMG_2.jpg
    "120x80"  # 2019/IMG_10.jpg
    "400x300" # nested/clear.png
    "800x533" # nested/deeper/large.jpg, 3000x2000 fitted into 800x558
    "90x60"   # nested/small.gif
    "300x200" "300x200" "300x200" "300x200" # turned/o1 .. o4
    "300x200" "300x200" "300x200" "300x200" # turned/o5 .. o8
)
for i in "${!expected_sizes[@]}"; do
    expect_in out.txt "Image #$((i + 1))  ${expected_sizes[$i]} "
done
run 0 extract lib.cfl out
cmp -s out/image-0001.jpg tree/Holiday/2019/IMG_2.jpg || fail "IMG_2 is not first, unchanged"
cmp -s out/image-0002.jpg tree/Holiday/2019/IMG_10.jpg || fail "IMG_10 is not second, unchanged"
cmp -s out/image-0006.jpg tree/Holiday/turned/o1.jpg || fail "an upright picture that fits was changed"
# Every orientation comes out upright: red top left, green top right, blue bottom.
for n in 1 2 3 4 5 6 7 8; do
    picture=out/image-$(printf %04d $((n + 5))).jpg
    got="$(colour "$picture" 40 30) $(colour "$picture" 260 30) $(colour "$picture" 150 170)"
    [ "$got" = "255,0,0 0,255,0 0,0,255" ] || fail "orientation $n came out as $got"
done
# The PNG's transparent half lies on black, as the slideshow shows it; the GIF went in as JPEG.
[ "$(colour out/image-0003.jpg 300 150)" = "0,0,0" ] || fail "transparency is not black"
[ "$(colour out/image-0003.jpg 100 150)" = "255,0,0" ] || fail "the PNG lost its colour"
for i in 3 5; do
    [ "$(head -c 2 "out/image-000$i.jpg" | xxd -p)" = "ffd8" ] || fail "image $i is not a JPEG"
done
run 0 check lib.cfl

# Without --fit only JPEGs go in, as they are; other pictures are named with what to do.
run 0 create plain.cfl tree/Holiday
expect_in err.txt "skipped tree/Holiday/nested/clear.png: PNG: add --fit to convert it"
expect_in err.txt "skipped tree/Holiday/nested/small.gif: GIF: add --fit to convert it"
expect_in out.txt "Wrote plain.cfl: 11 images"
expect_in err.txt "warning: tree/Holiday/turned/o6.jpg is turned by its EXIF orientation"
lacks err.txt "warning: tree/Holiday/turned/o1.jpg"

# --strict: all or nothing.
cp lib.cfl before.cfl
run 1 create --strict --fit 800x600 lib.cfl tree/Holiday
expect_in err.txt "--strict"
cmp -s lib.cfl before.cfl || fail "a refused --strict create changed the library"

# More than a library holds: 1000 taken by the stated rule, or by the one --choose names.
mkdir many
$CONVERT -size 8x8 xc:gray many/tiny.jpg
for i in $(seq 1 1002); do ln many/tiny.jpg "many/p$i.jpg"; done
rm many/tiny.jpg
$CONVERT -size 16x8 xc:white many/p1003.jpg
run 0 create many.cfl many
expect_in err.txt "1003 pictures found, more than a library holds: taking 1000, spread evenly over the order given"
expect_in out.txt "Wrote many.cfl: 1000 images"
run 0 list many.cfl
expect_in out.txt "Image #1000  8x8 " # p1003 (16x8) is not among those spread over the order
touch -d '2001-01-01' many/p*.jpg
touch many/p1003.jpg
run 0 create --choose newest many.cfl many
expect_in err.txt "taking 1000, the most recently modified ones"
run 0 list many.cfl
expect_in out.txt "Image #1000  16x8 "
run 0 create --choose first many.cfl many
run 0 list many.cfl
expect_in out.txt "Image #1000  8x8 "
run 2 create --choose oldest many.cfl many

# Bad input: nothing found, an unreadable folder, a disk that fills. The old library stays.
echo "old library" >keep.cfl
mkdir nothing && echo "just text" >nothing/readme.txt
run 1 create --fit 800x600 keep.cfl nothing
expect_in err.txt "no pictures found in nothing; nothing written"
[ "$(cat keep.cfl)" = "old library" ] || fail "a failed create changed the library"
mkdir -p shared/locked && cp tree/Holiday/2019/IMG_2.jpg shared/ && cp shared/IMG_2.jpg shared/locked/
chmod 755 "$work" shared && chmod 000 shared/locked && chmod 777 . && chmod 644 shared/IMG_2.jpg
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" "$TOOL" create user.cfl shared >out.txt 2>err.txt ||
    fail "an unreadable folder failed the command: $(cat err.txt)"
expect_in err.txt "skipped shared/locked: cannot read the folder (Permission denied)"
expect_in out.txt "Wrote user.cfl: 1 image"
chmod 755 shared/locked
# A disk that fills: the write stops at the file size limit; nothing is left half-written.
(
    trap '' XFSZ
    ulimit -f 20
    "$TOOL" create --fit 800x600 keep.cfl tree/Holiday >out.txt 2>err.txt
    echo $? >status.txt
)
[ "$(cat status.txt)" -eq 1 ] || fail "a full disk gave status $(cat status.txt)"
expect_in err.txt "keep.cfl cannot be written"
expect_in err.txt "any library there is as it was"
[ "$(cat keep.cfl)" = "old library" ] || fail "a full disk changed the library"
leftovers=$(find . -maxdepth 1 -name 'keep.cfl?*')
[ -z "$leftovers" ] || fail "half-written files left: $leftovers"

# A terminal gets a progress bar with the count instead of a line per picture.
script -qec "$TOOL create --fit 800x600 tty.cfl tree/Holiday/nested" /dev/null >tty.txt 2>&1
expect_in tty.txt "] 3/3"
lacks tty.txt "[1/3] "

# --fit screen asks the display; without one it fails clearly and writes nothing.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TOOL" create --fit screen none.cfl \
    tree/Holiday/2019 >out.txt 2>err.txt && fail "--fit screen without a display succeeded"
expect_in err.txt "--fit screen cannot find the screen's size: no display"
[ ! -e none.cfl ] || fail "--fit screen without a display wrote a library"
start_xvfb 1280x1024x24 || exit 1
run 0 create --fit screen screen.cfl tree/Holiday/nested/deeper
expect_in err.txt "Fitting pictures into 1280x982, the picture area of a 1280x1024 screen"
run 0 list screen.cfl
expect_in out.txt "Image #1  1280x853 "
# Without --fit, the screen's picture area is what a picture is too large for.
run 0 create warn.cfl tree/Holiday/nested/deeper tree/Holiday/2019
expect_in err.txt "warning: tree/Holiday/nested/deeper/large.jpg is 3000x2000, larger than this screen's picture area of 1280x982"
lacks err.txt "warning: tree/Holiday/2019"

e2e_end
