#!/bin/bash
# quillmere-library create and check on the files that trip a build: a FIFO or device where a
# picture should be, damaged JPEG and PNG files, dangling links and loops inside folders, a
# library that cannot be written, PNG and WebP pictures turned by EXIF, pictures that finish out
# of order, and folders nested far deeper than the search goes. Nothing may hang, every file passed
# over is named with its reason and counted, no library's raw warning reaches the terminal.
# Usage: bad_files_e2e.sh TOOL
set -u
TOOL=$1
HERE=$(cd "$(dirname "$0")" && pwd)
CONVERT=/usr/bin/convert
# shellcheck source=../xvfb-lib.sh
source "$HERE/../xvfb-lib.sh"
e2e_begin
cd "$work" || exit 1

# run EXPECTED_STATUS ARGUMENTS...: the tool's stdout in out.txt, stderr in err.txt; a run that
# has not ended after 60 s (a hang) is stopped and fails.
run() {
    local expected=$1
    shift
    timeout 60 "$TOOL" "$@" >out.txt 2>err.txt
    local status=$?
    [ "$status" -ne 124 ] || fail "'$*' hung"
    [ "$status" -eq "$expected" ] || fail "'$*' exited $status, expected $expected: $(cat err.txt)"
}
expect_in() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 has '$2': $(cat "$1")"; }
# Every line of err.txt is the tool's own: no raw library line in between.
own_lines_only() {
    local stray
    stray=$(grep -vE '^(skipped |warning: |\[[0-9]+/[0-9]+\] |quillmere-library: |Fitting pictures )' err.txt)
    [ -z "$stray" ] || fail "raw lines on the terminal ($1): $stray"
}
colour() { # IMAGE X Y: the pixel's colour as "R,G,B", each rounded to 0 or 255
    $CONVERT "$1" -format "%[fx:round(p{$2,$3}.r)*255],%[fx:round(p{$2,$3}.g)*255],%[fx:round(p{$2,$3}.b)*255]" info:
}
word() { # the 32-bit little-endian bytes of $1
    # shellcheck disable=SC2059 # the format is the word's bytes as escapes, made here
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
        $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}
cut_to() { # FILE PERCENT TARGET: the first PERCENT per cent of FILE's bytes
    head -c $(($(stat -c %s "$1") * $2 / 100)) "$1" >"$3"
}

$CONVERT -size 200x150 xc:orange good.jpg
$CONVERT -size 1000x800 plasma:fractal -quality 90 photo.jpg
$CONVERT photo.jpg photo.png
cut_to photo.jpg 30 cut.jpg
cut_to photo.png 30 cut.png
# Corrupt in the middle: a run of bytes overwritten, the file's length kept.
cp photo.jpg corrupt.jpg
printf '\xff\xd0\x13\x37\xff\xd5\x00\x00\xff\xff' |
    dd of=corrupt.jpg bs=1 seek=$(($(stat -c %s photo.jpg) / 2)) conv=notrunc status=none

# 1. A FIFO or a device named on the command line is named, never opened: nothing hangs.
mkfifo pipe
run 0 create lib.cfl pipe good.jpg /dev/zero
expect_in err.txt "skipped pipe: a named pipe (FIFO), not a file"
expect_in err.txt "skipped /dev/zero: a device, not a file"
expect_in out.txt "Wrote lib.cfl: 1 image, "
expect_in out.txt "skipped 2 files"
run 1 create --strict lib.cfl pipe good.jpg
run 1 create --fit 640x480 lib.cfl pipe
expect_in err.txt "skipped pipe: a named pipe (FIFO), not a file"
for command in list check; do
    run 1 "$command" pipe
    expect_in err.txt "pipe cannot be read"
done

# 2. Damaged JPEGs are skipped with libjpeg's reason, with and without --fit; --strict fails on
# them; no raw warning; check finds them in a library.
for fit in "" "--fit 640x480" "--fit 2000x2000"; do
    for damaged in cut.jpg corrupt.jpg; do
        # shellcheck disable=SC2086
        run 0 create $fit lib.cfl good.jpg "$damaged"
        expect_in err.txt "skipped $damaged: damaged JPEG: "
        expect_in out.txt "Wrote lib.cfl: 1 image"
        own_lines_only "create $fit $damaged"
        # shellcheck disable=SC2086
        run 1 create --strict $fit lib.cfl good.jpg "$damaged"
        expect_in err.txt "--strict"
    done
done
run 0 create lib.cfl cut.jpg good.jpg
grep -q "skipped cut.jpg: damaged JPEG: Premature end of JPEG file" err.txt ||
    grep -q "skipped cut.jpg: damaged JPEG: Corrupt JPEG data" err.txt ||
    fail "the cut JPEG's reason is not libjpeg's: $(cat err.txt)"
# A damaged PNG with --fit: named, and libpng's own lines stay off the terminal.
run 0 create --fit 640x480 lib.cfl cut.png good.jpg
expect_in err.txt "skipped cut.png: damaged PNG: ends inside its IDAT chunk (cut short)"
own_lines_only "a cut PNG"
# A library holding a cut JPEG (as an older tool made them): check names it and fails.
{
    word 0
    word 0
    word 2
    word "$(stat -c %s good.jpg)"
    word "$(stat -c %s cut.jpg)"
    cat good.jpg cut.jpg
} >damaged.cfl
run 1 check damaged.cfl
expect_in out.txt "Image #2: damaged: "
expect_in out.txt "2 images checked, 1 failed"
lacks out.txt "Image #1:"
own_lines_only "check"

# 3. Inside folders every file passed over is named with its reason and counted; --strict fails.
mkdir -p tree/inner && cp good.jpg tree/a.jpg && cp good.jpg tree/inner/b.jpg
mkfifo tree/pipe
ln -s /dev/null tree/device
ln -s missing.jpg tree/dangling.jpg
ln -s loop-b tree/loop-a && ln -s loop-a tree/loop-b
ln -s .. tree/inner/up
expected_skips=(
    "tree/dangling.jpg: a dangling link (its target does not exist)"
    "tree/device: a device, not a file"
    "tree/inner/up: a link back to a folder it lies in (a loop), searched once"
    "tree/loop-a: a loop of links"
    "tree/loop-b: a loop of links"
    "tree/pipe: a named pipe (FIFO), not a file"
)
count=${#expected_skips[@]}
if [ "$(id -u)" -ne 0 ]; then
    cp good.jpg tree/locked.jpg && chmod 000 tree/locked.jpg
    expected_skips+=("tree/locked.jpg: cannot be read (Permission denied)")
    count=$((count + 1))
fi
run 0 create lib.cfl tree
for skip in "${expected_skips[@]}"; do expect_in err.txt "skipped $skip"; done
expect_in out.txt "Wrote lib.cfl: 2 images"
expect_in out.txt "skipped $count files"
run 1 create --strict lib.cfl tree
expect_in err.txt "--strict"
rm -f tree/locked.jpg
# As another user a file that cannot be read is named with the system's reason too.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p shared && cp good.jpg shared/open.jpg && cp good.jpg shared/locked.jpg
    chmod 755 "$work" shared && chmod 600 shared/locked.jpg && chmod 644 shared/open.jpg
    chmod 777 .
    setpriv --reuid=65534 --regid=65534 --clear-groups "$TOOL" create user.cfl shared \
        >out.txt 2>err.txt || fail "an unreadable file failed the command: $(cat err.txt)"
    expect_in err.txt "skipped shared/locked.jpg: cannot be read (Permission denied)"
    expect_in out.txt "skipped 1 file"
fi

# 4. A library that cannot be written is named with the system's reason before any work.
echo "old" >keep.cfl
mkdir folder.cfl
for case in "absent/lib.cfl:its folder does not exist (No such file or directory)" \
    "folder.cfl:it is a folder" "keep.cfl/lib.cfl:its folder is not a folder (Not a directory)"; do
    target=${case%%:*}
    run 1 create --fit 640x480 "$target" good.jpg photo.jpg
    expect_in err.txt "$target cannot be written: ${case#*:}; nothing done"
    lacks err.txt "[1/"
    lacks err.txt "Fitting"
done
mkdir -p locked && chmod 555 locked
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups) &&
    chmod 755 "$work" && chmod 777 .
timeout 60 "${as_user[@]}" "$TOOL" create locked/lib.cfl good.jpg >out.txt 2>err.txt &&
    fail "a library in a read-only folder was written"
expect_in err.txt "locked/lib.cfl cannot be written: Permission denied; nothing done"
lacks err.txt "[1/"
# A write that fails part way names the system's reason, not a guess.
(
    trap '' XFSZ
    ulimit -f 20
    timeout 60 "$TOOL" create --fit 640x480 keep.cfl photo.jpg photo.png >out.txt 2>err.txt
    echo $? >status.txt
)
[ "$(cat status.txt)" -eq 1 ] || fail "a write beyond the size limit gave status $(cat status.txt)"
expect_in err.txt "keep.cfl cannot be written ("
expect_in err.txt "bytes): File too large; nothing written, any library there is as it was"
[ "$(cat keep.cfl)" = "old" ] || fail "a failed write changed the library"

# 5. PNG and WebP pictures come out upright by their EXIF orientation, as JPEG ones do.
$CONVERT -size 300x200 xc:blue -fill red -draw 'rectangle 0,0 149,99' \
    -fill lime -draw 'rectangle 150,0 299,99' upright.png
stored_for=(none "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 270" "-transverse" "-rotate 90")
mkdir turned
for n in 1 2 3 4 5 6 7 8; do
    # shellcheck disable=SC2086
    $CONVERT upright.png ${stored_for[$n]} stored.png
    python3 "$HERE/exif_container.py" stored.png "turned/o$n-png.png" "$n"
    $CONVERT stored.png -define webp:lossless=true stored.webp
    python3 "$HERE/exif_container.py" stored.webp "turned/o$n-webp.webp" "$n"
done
run 0 create --fit 1000x1000 turned.cfl turned
expect_in out.txt "Wrote turned.cfl: 16 images"
run 0 extract turned.cfl turnedout
i=0
for n in 1 2 3 4 5 6 7 8; do
    for kind in png webp; do
        i=$((i + 1))
        picture=turnedout/image-$(printf %04d $i).jpg
        got="$(colour "$picture" 40 30) $(colour "$picture" 260 30) $(colour "$picture" 150 170)"
        [ "$got" = "255,0,0 0,255,0 0,0,255" ] || fail "$kind with orientation $n came out as $got"
    done
done

# 6. One line per picture in the order of the files, whatever order the decoding ends in: a
# large picture first, small ones after it that end long before it does.
mkdir order
$CONVERT -size 6000x4000 plasma:fractal -quality 95 order/a-large.jpg
for i in $(seq -w 1 24); do cp good.jpg "order/b-$i.jpg"; done
run 0 create --fit 640x480 order.cfl order
lines=$(grep -E '^\[[0-9]+/25\] ' err.txt | sed 's/: .*//')
expected=$({
    echo "[1/25] order/a-large.jpg"
    for i in $(seq -w 1 24); do echo "[$((10#$i + 1))/25] order/b-$i.jpg"; done
})
[ "$lines" = "$expected" ] || fail "the lines are not in file order: $lines"

# Folders nested far deeper than the search goes: the walk ends at its bound and says so, fast.
mkdir deep && cp good.jpg deep/top.jpg
(
    cd deep || exit 1
    for _ in $(seq 1 1000); do mkdir d && cd d || exit 1; done
    cp "$work/good.jpg" bottom.jpg
)
started=$(date +%s%N)
run 0 create deep.cfl deep
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
expect_in err.txt "deeper than the search goes (256 levels)"
expect_in out.txt "Wrote deep.cfl: 1 image"
expect_in out.txt "skipped 1 file"
# Generous for a busy machine; the walk that resolved every folder's path took tens of seconds.
[ "$elapsed_ms" -lt 10000 ] || fail "the deep walk took $elapsed_ms ms"

e2e_end
