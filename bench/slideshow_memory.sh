#!/usr/bin/env bash
# Peak memory of a "/s" run over a library of 200 pictures, against the library's bytes plus two
# decoded pictures plus the program's own baseline (the same run over a library of one tiny
# picture); and the CPU the program uses between ticks (it should sleep).
# Usage: slideshow_memory.sh <quillmere>. Uses $DISPLAY when set, else a private Xvfb.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
if [ -z "${DISPLAY:-}" ]; then start_xvfb; else export XDG_RUNTIME_DIR; XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; fi
work=$(mktemp -d)
trap '[ -n "${XVFB_PID:-}" ] && stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"
width=1600 height=1200

for i in 0 1 2 3 4 5 6 7; do
    /usr/bin/convert -size ${width}x${height} gradient:"rgb($((i * 30)),0,90)-rgb(250,$((i * 20)),10)" \
        -seed "$i" -attenuate 0.6 +noise Gaussian -quality 88 "$work/p$i.jpg"
done
/usr/bin/convert -size 8x8 xc:gray "$work/tiny.jpg"

# make_files <count> <jpeg...>: a library of <count> entries cycling through the files; interval
# <INTERVAL> s, clock on, plain order, exit on key.
make_files() {
    python3 - "$work/app" "$INTERVAL" "$@" <<'PY'
import struct, sys
folder, interval, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
files = [open(p, 'rb').read() for p in sys.argv[4:]]
data = [files[i % len(files)] for i in range(count)]
with open(folder + '/quillmere.cfl', 'wb') as f:
    f.write(struct.pack('<iii', 0, 0, count))
    f.write(b''.join(struct.pack('<i', len(d)) for d in data) + b''.join(data))
with open(folder + '/quillmere.cfx', 'wb') as f:
    f.write(struct.pack('<ii', 1, 0) + struct.pack('<9i', interval, 0, 1, 2, 3, 1, 0, 0, 0))
    f.write(struct.pack('<i', count) + bytes([1] * count) + struct.pack('<iii', 40000, 0, 40000))
PY
}

# run_for <seconds>: runs "/s", prints VmHWM in KiB just before ending it with a key.
run_for() {
    "$work/app/quillmere" /s & local pid=$!
    wait_for_window '^Quillmere$' 20 >/dev/null
    sleep "$1"
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    xdotool key a
    wait_for_exit "$pid" 10 || kill "$pid"
    echo "$hwm"
}

INTERVAL=1
make_files 1 "$work/tiny.jpg"
baseline=$(run_for 4)
make_files 200 "$work"/p?.jpg
library=$(stat -c %s "$work/app/quillmere.cfl")
peak=$(run_for 14) # about a dozen ticks, each decoding a new picture
picture=$(( (width * 3 + 3) / 4 * 4 * height ))
limit=$(( library + 2 * picture + baseline * 1024 ))
echo "baseline (one tiny picture): $baseline KiB"
echo "library: $library bytes in 200 pictures of ${width}x${height}; decoded picture: $picture bytes"
echo "peak: $((peak * 1024)) bytes; limit library + 2 pictures + baseline: $limit bytes"
echo "peak - baseline - library = $(( (peak * 1024 - baseline * 1024 - library) / 1024 )) KiB" \
     "= $(awk "BEGIN {printf \"%.2f\", ($peak * 1024 - $baseline * 1024 - $library) / $picture}") decoded pictures"

# Between ticks the program sleeps: CPU over 5 idle seconds with the image timer far away.
INTERVAL=1000
"$work/app/quillmere" /s & pid=$!
wait_for_window '^Quillmere$' 20 >/dev/null
sleep 1
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 5
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
xdotool key a
wait_for_exit "$pid" 10 || kill "$pid"
echo "CPU used in 5 idle seconds: $(( (after - before) * 1000 / $(getconf CLK_TCK) )) ms"
[ $((peak * 1024)) -le "$limit" ]
