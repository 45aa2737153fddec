#!/usr/bin/env bash
# First picture on screen, whole processes under a private Xvfb (1024x768): `quillmere /s` (no
# settings file, as a new user has it) against `feh -F --zoom 100` and a bare Qt program that shows
# the same picture already decoded, for a 12-megapixel photo and a 1024x768 photo. The time runs
# from just before each process is spawned until the screen's centre pixel shows the picture
# (bench/FirstPixelProbe.cpp); runs are interleaved, the figures are medians.
# Usage: startup_bench.sh <build folder> [runs, default 9]. Prints TABLE lines for
# run_benchmarks.sh, and every single figure before them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
source "$here/first-picture-lib.sh"
command -v feh >/dev/null || { echo "feh is not installed (apt-get install feh)" >&2; exit 1; }
first_picture_begin "$@"
start_xvfb 1024x768x24

probe() { "$build/bench/first_pixel_probe" 128 10000 "$@" || true; }
run_feh() { probe feh -F --zoom 100 "$work/$1.jpg"; }
bare_picture=$build/bench/bare_picture
first_picture_runs q feh bare

print_runs
echo "TABLE|1. first picture, 12 MP photo (ref: feh -F --zoom 100)|$(m q-photo12) ms|$(m feh-photo12) ms|0.7"
echo "TABLE|1. first picture, 12 MP photo (ref: bare Qt, decoded picture)|$(m q-photo12) ms|$(m bare-photo12) ms|1.1"
echo "TABLE|2. first picture, 1024x768 photo (ref: bare Qt, decoded picture)|$(m q-photo1k) ms|$(m bare-photo1k) ms|1.0"
echo "TABLE|2. first picture, 1024x768 photo (ref: feh, for information)|$(m q-photo1k) ms|$(m feh-photo1k) ms|-"
echo "TABLE|2. CPU used until the first picture, 1024x768 (ref: bare Qt; information)|$(c q-photo1k) ms|$(c bare-photo1k) ms|-"
echo "TABLE|1. CPU used until the first picture, 12 MP (ref: bare Qt; information)|$(c q-photo12) ms|$(c bare-photo12) ms|-"
