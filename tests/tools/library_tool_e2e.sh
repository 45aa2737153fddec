#!/bin/bash
# End-to-end test of quillmere-library on generated JPEG files.
# Usage: library_tool_e2e.sh TOOL SAMPLE_LIBRARY
set -u
TOOL=$1
SAMPLE=$2
CONVERT=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../xvfb-lib.sh
source "$here/../xvfb-lib.sh"
e2e_begin
WORK=$work
# Files whose permissions the test takes away get them back, so that all can be removed.
before_cleanup() { chmod -R u+rwx "$work"; }
cd "$WORK" || exit 1

# run EXPECTED_STATUS COMMAND...: runs the tool, keeps stdout in out.txt and stderr in err.txt.
run() {
    local expected=$1
    shift
    "$TOOL" "$@" >out.txt 2>err.txt
    local status=$?
    [ "$status" -eq "$expected" ] || fail "'$*' exited $status, expected $expected: $(cat err.txt)"
}

expect_in() { # FILE TEXT
    grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"
}

word() { # the 32-bit little-endian bytes of $1
    # shellcheck disable=SC2059 # the format is the bytes' escapes
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
        $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}

size_of() { stat -c %s "$1"; }

# Fixtures.
mkdir -p in/folder in/empty
$CONVERT -size 300x200 gradient:red-blue -quality 90 in/a.jpg
$CONVERT -size 160x120 gradient:white-black -type Grayscale in/grey.jpg
$CONVERT -size 1600x1200 gradient:yellow-green -interlace JPEG in/big.jpg
$CONVERT -size 600x1000 gradient:cyan-magenta in/folder/b-portrait.JPG
$CONVERT -size 2000x500 gradient:orange-purple in/folder/a-wide.jpeg
echo "not a picture" >in/folder/notes.txt
echo "not a JPEG" >in/fake.jpg
head -c 20 in/a.jpg >in/truncated.jpg
: >in/zero.jpg

# create: files in the order given, a folder's JPEGs in name order, layout byte for byte.
run 0 create lib.cfl in/a.jpg in/folder in/grey.jpg
expect_in out.txt "Wrote lib.cfl: 4 images"
inputs=(in/a.jpg in/folder/a-wide.jpeg in/folder/b-portrait.JPG in/grey.jpg)
{
    word 0
    word 0
    word 4
    for f in "${inputs[@]}"; do word "$(size_of "$f")"; done
    cat "${inputs[@]}"
} >expected.cfl
cmp -s lib.cfl expected.cfl || fail "library layout differs from the expected bytes"

# list
run 0 list lib.cfl
{
    echo "Image #1  300x200  $(size_of in/a.jpg) bytes  baseline  colour"
    echo "Image #2  2000x500  $(size_of in/folder/a-wide.jpeg) bytes  baseline  colour"
    echo "Image #3  600x1000  $(size_of in/folder/b-portrait.JPG) bytes  baseline  colour"
    echo "Image #4  160x120  $(size_of in/grey.jpg) bytes  baseline  greyscale"
    total=0
    for f in "${inputs[@]}"; do total=$((total + $(size_of "$f"))); done
    echo "4 images (0 progressive, 1 greyscale), $total bytes of JPEG data, library $(size_of lib.cfl) bytes"
} >expected-list.txt
diff expected-list.txt out.txt >/dev/null || fail "list output: $(diff expected-list.txt out.txt)"

# extract round-trips every byte
run 0 extract lib.cfl out
for i in 1 2 3 4; do
    cmp -s "out/image-000$i.jpg" "${inputs[$((i - 1))]}" || fail "extracted image $i differs"
done
[ "$(ls out | wc -l)" -eq 4 ] || fail "extract wrote $(ls out)"

# check
run 0 check lib.cfl
expect_in out.txt "4 images checked, 0 failed"

# --fit WxH names the screen: larger pictures shrink inside its picture area (640x438 for
# 640x480) with their aspect ratio, the others stay as they are
run 0 create --fit 640x480 fit.cfl in/a.jpg in/big.jpg in/folder/b-portrait.JPG in/folder/a-wide.jpeg
run 0 list fit.cfl
expect_in out.txt "Image #1  300x200  $(size_of in/a.jpg) bytes  baseline  colour"
expect_in out.txt "Image #2  584x438 "
expect_in out.txt "Image #3  263x438 "
expect_in out.txt "Image #4  640x160 "
run 0 extract fit.cfl fitout
cmp -s fitout/image-0001.jpg in/a.jpg || fail "--fit changed a picture that fits"
run 0 check fit.cfl

# --fit turns a photo upright by its EXIF orientation (6: turn clockwise)
exif='\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
# shellcheck disable=SC2059 # the format is the bytes' escapes
{ head -c 2 in/a.jpg; printf "$exif"; tail -c +3 in/a.jpg; } >in/turned.jpg
run 0 create --fit=1000x1000 turned.cfl in/turned.jpg
run 0 list turned.cfl
expect_in out.txt "Image #1  200x300 "

# bad inputs are skipped with their reason; with --strict they fail the command (exit 1) and
# nothing is written
echo "keep me" >existing.cfl
for bad in "in/fake.jpg:not a picture" "in/truncated.jpg:damaged JPEG: JPEG error #" \
    "in/zero.jpg:empty file"; do
    file=${bad%%:*}
    run 1 create --strict existing.cfl in/a.jpg "$file"
    expect_in err.txt "skipped $file: ${bad#*:}"
    [ "$(cat existing.cfl)" = "keep me" ] || fail "a failed create changed the library ($file)"
    run 0 create skip.cfl in/a.jpg "$file"
    expect_in err.txt "skipped $file: ${bad#*:}"
    expect_in out.txt "Wrote skip.cfl: 1 image, "
    expect_in out.txt "skipped 1 file"
done
run 1 create new.cfl in/fake.jpg
expect_in err.txt "no pictures found in in/fake.jpg; nothing written"
[ ! -e new.cfl ] || fail "a failed create wrote a library"
run 0 create new.cfl in/a.jpg in/missing.jpg
expect_in err.txt "skipped in/missing.jpg: no such file or folder"
rm new.cfl
if [ "$(id -u)" -ne 0 ]; then
    cp in/a.jpg in/locked.jpg && chmod 000 in/locked.jpg
    run 1 create new.cfl in/locked.jpg
    expect_in err.txt "skipped in/locked.jpg: cannot be read"
    rm -f in/locked.jpg
fi
run 1 create new.cfl in/empty
expect_in err.txt "no pictures found in in/empty"
mkdir many
for i in $(seq -w 1 1001); do ln -s ../in/a.jpg "many/p$i.jpg"; done
run 0 create new.cfl many
expect_in err.txt "1001 pictures found, more than a library holds: taking 1000, spread evenly"
expect_in out.txt "1000 images"
rm many/p1001.jpg new.cfl
run 0 create thousand.cfl many
expect_in out.txt "1000 images"
[ ! -e new.cfl ] || fail "a refused create wrote a library"
ls ./*.cfl.* >/dev/null 2>&1 && fail "temporary files left behind: $(ls ./*.cfl.*)"

# damaged libraries: list, check and extract say where they break and exit 1
head -c $(($(size_of lib.cfl) - 10)) lib.cfl >cut.cfl
run 1 list cut.cfl
expect_in err.txt "cut.cfl is damaged: entry 3 (Image #4) needs $(size_of in/grey.jpg) bytes at byte"
run 1 extract cut.cfl cutout
[ ! -e cutout ] || fail "extract of a damaged library wrote files"
head -c 20 lib.cfl >short.cfl
run 1 list short.cfl
expect_in err.txt "inside the length table of 4 entries (needs 28 bytes)"
{ word 0; word 0; word 1001; } >count.cfl
run 1 list count.cfl
expect_in err.txt "the image count 1001 is outside 0 to 1000"
{ word 0; word 0; word -3; } >negative.cfl
run 1 check negative.cfl
expect_in err.txt "the image count -3 is outside 0 to 1000"
run 1 list in/absent.cfl
expect_in err.txt "in/absent.cfl cannot be read"
{
    word 7; word 9; word 3
    word "$(size_of in/a.jpg)"; word "$(size_of in/fake.jpg)"; word 0
    cat in/a.jpg in/fake.jpg
} >mixed.cfl
run 1 list mixed.cfl
expect_in out.txt "Image #1  300x200"
expect_in out.txt "Image #2  not a readable JPEG (JPEG error #53)"
expect_in out.txt "Image #3  not a readable JPEG (JPEG error #42)"
expect_in err.txt "Image #2 (at byte $((24 + $(size_of in/a.jpg))), $(size_of in/fake.jpg) bytes)"
run 1 check mixed.cfl
expect_in out.txt "Image #2: JPEG error #53"
expect_in out.txt "Image #3: JPEG error #42"
expect_in out.txt "3 images checked, 2 failed"
run 0 extract mixed.cfl mixedout
cmp -s mixedout/image-0002.jpg in/fake.jpg || fail "extract changed a non-JPEG entry"
[ -e mixedout/image-0003.jpg ] && [ ! -s mixedout/image-0003.jpg ] || fail "empty entry not extracted"

# usage errors exit 2 and explain each command; --help exits 0
for args in "" "frobnicate" "create lib.cfl" "create --fit 10 x.cfl in/a.jpg" "list" \
    "extract lib.cfl" "check a b" "create --bogus x.cfl in/a.jpg"; do
    # shellcheck disable=SC2086
    run 2 $args
    for command in create list extract check; do expect_in err.txt "  $command"; done
done
run 0 --help
for command in "create [--fit WxH|screen] [--strict] [--choose RULE] LIBRARY FILE|FOLDER..." \
    "list LIBRARY" \
    "extract LIBRARY FOLDER" "check LIBRARY"; do expect_in out.txt "$command"; done
run 0 list --help

# the bundled sample library
run 0 check "$SAMPLE"
expect_in out.txt "checked, 0 failed"
run 0 list "$SAMPLE"
for wanted in "1024x768" "1920x1080" "progressive" "greyscale"; do expect_in out.txt "$wanted"; done
count=$(grep -c '^Image #' out.txt)
[ "$count" -ge 10 ] && [ "$count" -le 14 ] || fail "sample library holds $count images"

e2e_end
