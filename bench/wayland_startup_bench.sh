#!/usr/bin/env bash
# First picture on screen on Wayland, whole processes under a private headless sway (one 1024x768
# output, as tests/wayland/sway-lib.sh starts it): `quillmere /s` (no settings file) against the
# bare Qt program that shows the same picture already decoded (bench/BarePicture.cpp, here on Qt's
# Wayland platform too), for a 12-megapixel photo and a 1024x768 photo. The time runs from just
# before each process is spawned until the output's centre pixel shows the picture, read through
# wlr-screencopy one output frame after the other (bench/WaylandFirstPixelProbe.cpp); runs are
# interleaved, the figures are medians. Run as root: the compositor runs as an unprivileged user.
# Usage: wayland_startup_bench.sh <build folder> [runs, default 9]. Prints TABLE lines for
# run_benchmarks.sh, and every single figure before them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
source "$here/../tests/wayland/sway-lib.sh"
source "$here/first-picture-lib.sh"
command -v sway >/dev/null || { echo "sway is not installed (apt-get install sway)" >&2; exit 1; }
first_picture_begin "$@"
before_cleanup() { stop_sway; }
start_sway "$work" || exit 1
cp "$build/bench/wayland_first_pixel_probe" "$build/bench/bare_picture" "$work/"
chown -R "$SWAY_USER" "$work/app-photo12" "$work/app-photo1k"

probe() { as_sway_user "$work/wayland_first_pixel_probe" 128 10000 "$@" || true; }
bare_picture=$work/bare_picture
first_picture_runs q bare

print_runs
echo "TABLE|1. first picture on Wayland (headless sway), 12 MP photo (ref: bare Qt, decoded picture)|$(m q-photo12) ms|$(m bare-photo12) ms|0.7"
echo "TABLE|2. first picture on Wayland (headless sway), 1024x768 photo (ref: bare Qt, decoded picture)|$(m q-photo1k) ms|$(m bare-photo1k) ms|0.7"
