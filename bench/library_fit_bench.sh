#!/usr/bin/env bash
# Fitting photographs for a screen: "quillmere-library create --fit 1920x1080" on 16 photos of
# 12 megapixels (4000x3000) against vipsthumbnail making the same 1920x1038 JPEGs at quality 92
# from the same files, side by side: interleaved runs, each run's ratio of ours to the reference
# run just after it, and the median of those ratios (a machine whose load changes over the runs
# moves both of a pair alike, where it would skew medians taken apart).
# Usage: bash bench/library_fit_bench.sh TOOL [runs, default 7]
# Needs vipsthumbnail (Debian: libvips-tools) and ImageMagick's convert for the photos.
set -uo pipefail
tool=$1
runs=${2:-7}
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail missing: apt-get install libvips-tools" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/vips"

# Photo-like content: smooth fractal shapes scaled up, with fine grain as a camera's sensor gives.
for i in 1 2 3 4; do
    /usr/bin/convert -seed "$i" -size 800x600 plasma:fractal -resize '4000x3000!' \
        -attenuate 0.4 +noise Gaussian -quality 92 "$work/base$i.jpg"
done
for n in $(seq -w 1 16); do
    cp "$work/base$(( (10#$n - 1) % 4 + 1 )).jpg" "$work/photos/IMG_$n.jpg"
done

seconds() { # COMMAND...: "wall-seconds cpu-seconds" of one run (cpu: user and system)
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>&1 ||
        { echo "failed: $*" >&2; exit 1; }
    awk '{ printf "%s %.2f", $1, $2 + $3 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=() reference=() ours_cpu=() reference_cpu=()
for _ in $(seq "$runs"); do
    read -r wall cpu < <(seconds "$tool" create --fit 1920x1080 "$work/lib.cfl" "$work/photos")
    ours+=("$wall") ours_cpu+=("$cpu")
    read -r wall cpu < <(seconds vipsthumbnail --size 1920x1038 -o "$work/vips/%s.jpg[Q=92]" \
        "$work"/photos/*.jpg)
    reference+=("$wall") reference_cpu+=("$cpu")
done
# The same pictures out of both: 16 of them, each 1920x1038 or less.
count=$("$tool" list "$work/lib.cfl" | grep -c '^Image #.*1384x1038 ')
[ "$count" -eq 16 ] || { echo "the library does not hold 16 fitted pictures" >&2; exit 1; }
ours_median=$(printf '%s\n' "${ours[@]}" | median)
reference_median=$(printf '%s\n' "${reference[@]}" | median)
ratios=()
for i in "${!ours[@]}"; do ratios+=("$(echo "${ours[$i]} / ${reference[$i]}" | bc -l)"); done
ratio=$(printf '%s\n' "${ratios[@]}" | median)
echo "fit 16 photos of 12 MP for 1920x1080, wall: ours ${ours[*]} s; vipsthumbnail ${reference[*]} s"
echo "median wall: ours $ours_median s, vipsthumbnail $reference_median s on $(nproc) cores"
echo "median CPU (user + system): ours $(printf '%s\n' "${ours_cpu[@]}" | median) s," \
    "vipsthumbnail $(printf '%s\n' "${reference_cpu[@]}" | median) s"
echo "paired ratios: $(printf '%.2f ' "${ratios[@]}")median $ratio"
echo "TABLE|7. fit 16 photos of 12 MP for 1920x1080, time as a share of vipsthumbnail's (paired runs)|$ratio|1|0.6"
