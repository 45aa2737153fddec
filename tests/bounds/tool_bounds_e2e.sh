#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# quillmere-library at its bounds: decompression bombs are skipped with a message naming the file,
# with and without --fit, in little memory, and refuse the whole run with --strict; an input beyond
# the format's 32-bit lengths is skipped without being read; flat pictures at large sizes, the fewest bytes real encoders spend, still go
# in; an extract that fails part way leaves the folder as it was.
# Usage: tool_bounds_e2e.sh TOOL
set -u
TOOL=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
# What the tool extracted may come without the owner's write permission, which removing needs.
before_cleanup() { chmod -R u+rwx "$work"; }
cd "$work" || exit 1
expect_in() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"; }
size_of() { stat -c %s "$1"; }

BOUND_KB=$((1800 * 1024)) # the README's bound for one picture's decode: 1800 MiB
# The bombs declare 588 MB of pixels (and 1.2 GB of coefficients for the progressive one): a run
# that stays below this never allocated them.
SMALL_KB=$((200 * 1024))

# timed STATUS NAME ARGUMENTS...: runs the tool under /usr/bin/time -v, stdout in out.txt, stderr
# in err.txt, and checks the exit status and the peak memory.
timed() {
    local expected=$1 name=$2 status peak
    shift 2
    /usr/bin/time -v -o time.txt "$TOOL" "$@" >out.txt 2>err.txt
    status=$?
    [ "$status" -eq "$expected" ] || fail "$name exited $status, expected $expected: $(cat err.txt)"
    peak=$(peak_kb time.txt)
    echo "$name: peak $peak kB"
    [ "$peak" -lt "$BOUND_KB" ] || fail "$name peaked at $peak kB, above the bound"
    [ "$peak" -lt "$SMALL_KB" ] || fail "$name peaked at $peak kB"
}

# Bombs: skipped and named, the other pictures go in; with --strict nothing is written; with or
# without --fit.
make_bombs .
for bomb in bomb.jpg bomb-progressive.jpg; do
    for fit in "" "--fit=1920x1080"; do
        reason="skipped $bomb: JPEG declares 14000x14000 pixels, far more than its $(size_of "$bomb") bytes can hold (a decompression bomb)"
        rm -f lib.cfl
        # shellcheck disable=SC2086
        timed 0 "create $fit $bomb" create $fit lib.cfl tiny.jpg "$bomb"
        expect_in err.txt "$reason"
        "$TOOL" list lib.cfl >list.txt 2>&1 && grep -q "1 images\|^Image #1 " list.txt &&
            ! grep -q "^Image #2 " list.txt || fail "the library is not tiny.jpg alone: $(cat list.txt)"
        rm -f lib.cfl
        # shellcheck disable=SC2086
        timed 1 "create --strict $fit $bomb" create --strict $fit lib.cfl tiny.jpg "$bomb"
        expect_in err.txt "$reason"
        expect_in err.txt "nothing written"
        [ ! -e lib.cfl ] || fail "a refused create wrote a library"
    done
done

# A picture with bytes enough for its size whose decode would still pass the bound: progressive
# CMYK at 200 megapixels, 8 bytes of coefficients and 3 of pixels a pixel.
/usr/bin/convert -size 16x16 gradient:red-blue -colorspace CMYK -strip -interlace plane cmyk.jpg
make_bomb cmyk.jpg cmyk-large.jpg 14142 14142
head -c 120000 /dev/zero >>cmyk-large.jpg
timed 1 "create of a 200 MP progressive CMYK picture" create lib.cfl cmyk-large.jpg
expect_in err.txt "cmyk-large.jpg"
expect_in err.txt "14142x14142"
expect_in err.txt "nothing written"
[ ! -e lib.cfl ] || fail "a create with no picture that can go in wrote a library"

# A library that holds bombs: check reports each with the program's error and decodes nothing.
pack_library bombs.cfl tiny.jpg bomb.jpg bomb-progressive.jpg
timed 1 "check of a library with bombs" check bombs.cfl
expect_in out.txt "Image #2: JPEG error #41"
expect_in out.txt "Image #3: JPEG error #41"
expect_in out.txt "3 images checked, 2 failed"

# An input of 2.1 GiB (sparse) is skipped without being read whole, so in little memory.
truncate -s 2200000000 huge.jpg
timed 0 "create of a 2.1 GiB input" create lib.cfl tiny.jpg huge.jpg
expect_in err.txt "skipped huge.jpg"
rm -f huge.jpg lib.cfl

# Flat pictures cost encoders the fewest bytes: ImageMagick's baseline and progressive files, and
# progressive scans without DC refinement (jpegtran), one bit a block. All go in and decode.
flat=(flat-baseline.jpg flat-progressive.jpg flat-grey-progressive.jpg flat-one-bit.jpg)
/usr/bin/convert -size 4000x3000 xc:'#3a6ea5' -interlace none flat-baseline.jpg
/usr/bin/convert -size 4000x3000 xc:'#3a6ea5' -interlace plane flat-progressive.jpg
/usr/bin/convert -size 4000x3000 xc:gray50 -colorspace gray -interlace plane flat-grey-progressive.jpg
printf '0: 0 0 0 0;\n0: 1 63 0 0;\n' >one-bit.scans
/usr/bin/convert -size 6000x4000 xc:gray30 -colorspace gray -interlace none flat-grey.jpg
jpegtran -scans one-bit.scans flat-grey.jpg >flat-one-bit.jpg
for f in "${flat[@]}"; do echo "$f: $(size_of "$f") bytes"; done
run_flat() {
    "$TOOL" "$@" >out.txt 2>err.txt || fail "'$*' failed: $(cat err.txt)"
}
run_flat create flat.cfl "${flat[@]}"
run_flat check flat.cfl
expect_in out.txt "4 images checked, 0 failed"
run_flat create --fit 1920x1080 flat-fit.cfl "${flat[@]}"
run_flat list flat-fit.cfl
# 6000 x 4000 into the picture area of a 1920 x 1080 screen, 1920 x 1038.
expect_in out.txt "Image #4  1557x1038 "

# extract failing part way (image 2 is larger than the file size limit) leaves the folder as it was.
/usr/bin/convert -size 400x300 plasma:fractal -quality 95 large.jpg
pack_library parts.cfl tiny.jpg large.jpg tiny.jpg
[ "$(size_of tiny.jpg)" -lt 4096 ] && [ "$(size_of large.jpg)" -gt 4096 ] || fail "bad fixture"
limited_extract() { (trap '' XFSZ && ulimit -f 4 && exec "$TOOL" extract parts.cfl "$1") >out.txt 2>err.txt; }
state() { (cd "$1" && ls -lA --time-style=full-iso && md5sum ./* 2>/dev/null); }

limited_extract fresh/deeper && fail "extract past the file size limit succeeded"
expect_in err.txt "fresh/deeper/image-0002.jpg cannot be written; nothing written"
[ ! -e fresh ] || fail "a failed extract left $(find fresh)"

mkdir kept && echo old >kept/image-0001.jpg && echo mine >kept/notes.txt && mkdir kept/sub
before=$(state kept)
limited_extract kept && fail "extract past the file size limit succeeded"
[ "$(state kept)" = "$before" ] || fail "a failed extract changed the folder: $(state kept)"

mkdir kept/image-0003.jpg
before=$(state kept)
"$TOOL" extract parts.cfl kept >out.txt 2>err.txt && fail "extract onto a folder succeeded"
expect_in err.txt "kept/image-0003.jpg is a folder; nothing written"
[ "$(state kept)" = "$before" ] || fail "a refused extract changed the folder: $(state kept)"

rmdir kept/image-0003.jpg
"$TOOL" extract parts.cfl kept >out.txt 2>err.txt || fail "extract failed: $(cat err.txt)"
cmp -s kept/image-0002.jpg large.jpg || fail "image 2 not extracted"
cmp -s kept/image-0001.jpg tiny.jpg || fail "image 1 not replaced"
[ "$(ls -A kept | tr '\n' ' ')" = "image-0001.jpg image-0002.jpg image-0003.jpg notes.txt sub " ] ||
    fail "extract left $(ls -A kept)"

e2e_end
