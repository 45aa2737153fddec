#!/usr/bin/env bash
# Peak memory and idle CPU of "/s" runs under a private Xvfb (or $DISPLAY when set):
# - 200 pictures of 1600x1200 against the library's bytes plus two decoded pictures (the one on
#   show and the next, decoded ahead) plus the program's own baseline (the same run over a library
#   of one tiny picture);
# - a library of 1000 pictures (about 150 MB) against its bytes plus two decoded pictures plus 60 MB;
# - the CPU the program uses over <idle seconds> (default 60) with the clock on and the image timer
#   far away, against half a percent of one core.
# Each run lasts about a dozen ticks of 1 s. Usage: slideshow_memory.sh <quillmere> [idle seconds].
# ONLY_FIRST=1 stops after the 200-picture run. Prints TABLE lines for run_benchmarks.sh; exits 1
# when a limit is exceeded.
set -euo pipefail
program=$1
idle_seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
source "$here/bench-lib.sh"
bench_begin "$program"

make_pictures() { # <prefix> <width> <height>
    for i in 0 1 2 3 4 5 6 7; do
        /usr/bin/convert -size "$2x$3" gradient:"rgb($((i * 30)),0,90)-rgb(250,$((i * 20)),10)" \
            -seed "$i" -attenuate 0.6 +noise Gaussian -quality 88 "$work/$1$i.jpg"
    done
}
make_pictures p 1600 1200
[ -n "${ONLY_FIRST:-}" ] || make_pictures s 800 600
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

mb() { awk "BEGIN {printf \"%.1f\", $1 / 1048576}"; }
ok=true

INTERVAL=1
make_files 1 "$work/tiny.jpg"
baseline=$(( $(run_for 4) * 1024 ))
echo "baseline (one tiny picture): $(mb "$baseline") MB"

make_files 200 "$work"/p?.jpg
library=$(stat -c %s "$work/app/quillmere.cfl")
peak=$(( $(run_for 14) * 1024 ))
picture=$(( (1600 * 3 + 3) / 4 * 4 * 1200 ))
limit=$(( library + 2 * picture + baseline ))
echo "200 x 1600x1200: library $(mb "$library") MB, decoded picture $(mb "$picture") MB," \
     "peak $(mb "$peak") MB = baseline + library + $(awk "BEGIN {printf \"%.2f\", ($peak - $baseline - $library) / $picture}") pictures"
echo "TABLE|3. peak memory, 200 x 1600x1200 (ref: library + 2 pictures + baseline)|$(mb "$peak") MB|$(mb "$limit") MB|1.0"
[ "$peak" -le "$limit" ] || ok=false

[ -n "${ONLY_FIRST:-}" ] && { $ok; exit; }
make_files 1000 "$work"/s?.jpg
library=$(stat -c %s "$work/app/quillmere.cfl")
peak=$(( $(run_for 14) * 1024 ))
picture=$(( 800 * 3 * 600 ))
limit=$(( library + 2 * picture + 60 * 1048576 ))
echo "1000 x 800x600: library $(mb "$library") MB, peak $(mb "$peak") MB"
echo "TABLE|6. peak memory, 1000 pictures (ref: library + 2 pictures + 60 MB)|$(mb "$peak") MB|$(mb "$limit") MB|1.0"
[ "$peak" -le "$limit" ] || ok=false

# Between ticks the program sleeps: CPU over the idle time with the image timer far away and the
# clock ticking every second.
INTERVAL=1000
make_files 1 "$work/p0.jpg"
"$work/app/quillmere" /s & pid=$!
wait_for_window '^Quillmere$' 20 >/dev/null
sleep 2
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$idle_seconds"
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
xdotool key a
wait_for_exit "$pid" 10 || kill "$pid"
used=$(( (after - before) * 1000 / $(getconf CLK_TCK) ))
allowed=$(( idle_seconds * 1000 / 200 )) # 0.5 % of one core
echo "CPU used in $idle_seconds idle seconds: $used ms"
echo "TABLE|6. idle CPU with the clock on, ${idle_seconds} s (ref: 0.5 % of a core)|$used ms|$allowed ms|1.0"
[ "$used" -le "$allowed" ] || ok=false
$ok
