# shellcheck shell=bash
# Shared by the bounds tests: decompression bombs made from tiny real JPEGs, and image libraries
# written byte by byte. Source this file; it needs /usr/bin/convert and python3.

# make_bomb SOURCE TARGET WIDTH HEIGHT: TARGET is SOURCE with its frame header claiming WIDTH x
# HEIGHT pixels; its scan data stays the few bytes of the tiny picture.
make_bomb() {
    python3 - "$@" <<'PY'
import sys
source, target, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = bytearray(open(source, 'rb').read())
i = 2
while i + 9 < len(data):
    if data[i] == 0xFF and data[i + 1] in (0xC0, 0xC1, 0xC2):
        data[i + 5:i + 9] = bytes([height >> 8, height & 255, width >> 8, width & 255])
        break
    i += 2 + (data[i + 2] << 8 | data[i + 3])
else:
    sys.exit('no frame header in ' + source)
open(target, 'wb').write(data)
PY
}

# make_bombs FOLDER: FOLDER/bomb.jpg, a greyscale baseline stream, and FOLDER/bomb-progressive.jpg,
# a colour progressive one with full-resolution colour, both claiming 14000 x 14000 pixels in a
# few hundred bytes.
make_bombs() {
    /usr/bin/convert -size 16x16 xc:'#808080' -strip -interlace none "$1/tiny.jpg"
    /usr/bin/convert -size 16x16 gradient:red-blue -strip -quality 92 -sampling-factor 1x1 \
        -interlace plane "$1/tiny-progressive.jpg"
    make_bomb "$1/tiny.jpg" "$1/bomb.jpg" 14000 14000
    make_bomb "$1/tiny-progressive.jpg" "$1/bomb-progressive.jpg" 14000 14000
}

# write_library LIBRARY FILE...: an image library holding the files as they are.
write_library() {
    python3 - "$@" <<'PY'
import struct, sys
entries = [open(name, 'rb').read() for name in sys.argv[2:]]
with open(sys.argv[1], 'wb') as f:
    f.write(struct.pack('<iii', 0, 0, len(entries)))
    f.write(b''.join(struct.pack('<i', len(e)) for e in entries) + b''.join(entries))
PY
}

# peak_kb TIME_OUTPUT: the maximum resident set size that /usr/bin/time -v wrote, in kB.
peak_kb() {
    sed -n 's/.*Maximum resident set size (kbytes): *//p' "$1"
}
