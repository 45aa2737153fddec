#!/usr/bin/env bash
# The slideshow of the real program at a 1 s interval over a library with two pictures that cannot
# be decoded (0-byte entries) between a red and a blue one: one error box, never a second one on
# top of it, and the show goes on with the red and blue pictures, before and after the box closes.
# Usage: error_box_trial.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb 1024x768x24
pid=""
# A program stuck under its box is no reason to wait at the end.
before_cleanup() { [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null; }
cp "$program" "$work/quillmere"
/usr/bin/convert -size 1024x768 xc:red "$work/red.jpg"
/usr/bin/convert -size 1024x768 xc:blue "$work/blue.jpg"
python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
red, blue = (open(f"{work}/{n}.jpg", "rb").read() for n in ("red", "blue"))
entries = [b"", red, b"", blue]
with open(f"{work}/quillmere.cfl", "wb") as f:
    f.write(struct.pack("<3i", 0, 0, len(entries)))
    f.write(b"".join(struct.pack("<i", len(e)) for e in entries) + b"".join(entries))
# Interval 1 s, plain order, no clock, no exit trigger; every image on.
with open(f"{work}/quillmere.cfx", "wb") as f:
    f.write(struct.pack("<2i", 1, 0) + struct.pack("<9i", 1, 0, 0, 0, 0, 0, 0, 0, 0))
    f.write(struct.pack("<i", 4) + b"\1\1\1\1" + struct.pack("<3i", 46000, 1, 46000))
PY

# Windows titled "Quillmere" smaller than the screen: the slideshow window has the same title.
box_ids() {
    local id geometry
    for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
        # A window that went away meanwhile has no geometry and is none.
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | grep 'Geometry:') || continue
        [[ "$geometry" == *1024x768* ]] || echo "$id"
    done
}
boxes() { box_ids | wc -l; }
most=0
# Waits (up to 60 s) until a point of the picture area beside the box shows red or blue (as the
# pattern $1 says), noting the most boxes seen meanwhile.
wait_for_colour() {
    local pattern=$1 seen
    for _ in $(seq 1 600); do
        seen=$(boxes); [ "$seen" -gt "$most" ] && most=$seen
        [[ "$(pixel_at 200 384)" =~ ^$pattern$ ]] && return 0
        sleep 0.1
    done
    return 1
}
red='25[3-5],[0-2],[0-2]' blue='[0-2],[0-2],25[3-5]'

"$work/quillmere" /s 2>"$work/stderr" &
pid=$!
box=""
for _ in $(seq 1 600); do
    box=$(box_ids | head -n1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no error box"
for _ in 1 2; do
    wait_for_colour "$red" || fail "no red picture under the box"
    wait_for_colour "$blue" || fail "no blue picture under the box"
done
[ "$most" -eq 1 ] || fail "$most error boxes at once"
key_to_window "$box" Return || fail "the box did not keep the focus"
for _ in $(seq 1 300); do [ "$(boxes)" -eq 0 ] && break; sleep 0.1; done
[ "$(boxes)" -eq 0 ] || fail "OK left the box up (box $box; up: $(box_ids | tr '\n' ' '))"
most=0
for _ in 1 2; do
    wait_for_colour "$red" || fail "no red picture after the box"
    wait_for_colour "$blue" || fail "no blue picture after the box"
done
[ "$most" -eq 0 ] || fail "an error box came back after it was dismissed"
kill -0 "$pid" || fail "the show ended"
kill -TERM "$pid"
wait "$pid" || fail "the show ended with status $?"
pid=""
echo "errors reported outside a box: $(wc -l < "$work/stderr")"
e2e_end
