#!/usr/bin/env bash
# First picture on screen, whole processes under a private Xvfb (1024x768): `quillmere /s` (no
# settings file, as a new user has it) against `feh -F --zoom 100` and a bare Qt program that shows
# the same picture already decoded, for a 12-megapixel photo and a 1024x768 photo. The time runs
# from just before each process is spawned until the screen's centre pixel shows the picture
# (bench/FirstPixelProbe.cpp); runs are interleaved, the figures are medians.
# Usage: startup_bench.sh <build folder> [runs, default 9]. Prints TABLE lines for
# run_benchmarks.sh, and every single figure before them.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
command -v feh >/dev/null || { echo "feh is not installed (apt-get install feh)" >&2; exit 1; }
start_xvfb 1024x768x24
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

# Bright pictures (red channel well above 128 everywhere), with noise so they cost what photos cost.
/usr/bin/convert -size 4000x3000 gradient:'rgb(230,40,30)-rgb(255,210,90)' -attenuate 0.4 \
    +noise Gaussian -quality 90 "$work/photo12.jpg"
/usr/bin/convert -size 1024x768 gradient:'rgb(230,40,30)-rgb(255,210,90)' -attenuate 0.4 \
    +noise Gaussian -quality 90 "$work/photo1k.jpg"
for name in photo12 photo1k; do
    /usr/bin/convert "$work/$name.jpg" -depth 8 "rgb:$work/$name.rgb"
    mkdir -p "$work/app-$name"
    cp "$build/quillmere" "$work/app-$name/quillmere"
    python3 - "$work/$name.jpg" "$work/app-$name/quillmere.cfl" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
with open(sys.argv[2], 'wb') as f:
    f.write(struct.pack('<iiii', 0, 0, 1, len(data)) + data)
PY
done

probe() { "$build/bench/first_pixel_probe" 128 10000 "$@" || true; }
declare -A times cpus
record() { # <key> <probe output: wall ms and CPU ms>
    local wall cpu
    read -r wall cpu <<<"$2" || true
    times[$1]+="$wall "
    cpus[$1]+="$cpu "
}
for run in $(seq 1 "$runs"); do
    for name in photo12 photo1k; do
        size=$([ $name = photo12 ] && echo "4000 3000" || echo "1024 768")
        record "q-$name" "$(probe "$work/app-$name/quillmere" /s)"
        record "feh-$name" "$(probe feh -F --zoom 100 "$work/$name.jpg")"
        record "bare-$name" "$(probe "$build/bench/bare_picture" "$work/$name.rgb" $size)"
    done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
for key in "${!times[@]}"; do echo "$key: wall ${times[$key]}| CPU ${cpus[$key]}"; done | sort
m() { echo "${times[$1]}" | median; }
c() { echo "${cpus[$1]}" | median; }
echo "TABLE|1. first picture, 12 MP photo (ref: feh -F --zoom 100)|$(m q-photo12) ms|$(m feh-photo12) ms|<1.0"
echo "TABLE|1. first picture, 12 MP photo (ref: bare Qt, decoded picture)|$(m q-photo12) ms|$(m bare-photo12) ms|1.1"
echo "TABLE|2. first picture, 1024x768 photo (ref: bare Qt, decoded picture)|$(m q-photo1k) ms|$(m bare-photo1k) ms|1.0"
echo "TABLE|2. first picture, 1024x768 photo (ref: feh, for information)|$(m q-photo1k) ms|$(m feh-photo1k) ms|-"
echo "TABLE|2. CPU used until the first picture, 1024x768 (ref: bare Qt; information)|$(c q-photo1k) ms|$(c bare-photo1k) ms|-"
echo "TABLE|1. CPU used until the first picture, 12 MP (ref: bare Qt; information)|$(c q-photo12) ms|$(c bare-photo12) ms|-"
