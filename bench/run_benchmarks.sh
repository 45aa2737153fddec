#!/usr/bin/env bash
# Runs every benchmark of the program (first picture on X11 and on Wayland, tick, library load,
# the dialog's thumbnail, memory, idle CPU and the cross-fade's CPU) and prints one table: figure, our figure, the reference's figure, the ratio, the limit
# of the ratio, and whether it is met. Each benchmark compares against its reference side by side in the same run (interleaved repetitions, medians),
# so the ratios hold on a busy machine; the absolute figures do not.
# Usage: bash bench/run_benchmarks.sh [build folder, default build] [first-picture runs, default 9]
# Turns the benchmarks on in that build (they are off by default). Needs feh for the first-picture
# comparison, and root and sway for the Wayland first-picture figures (skipped without).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-9}
cmake -S "$here/.." -B "$build" -DQUILLMERE_BENCH=ON >/dev/null || exit 1
cmake --build "$build" -j2 --target quillmere slideshow_tick_bench library_load_bench \
    dialog_thumbnail_bench first_pixel_probe bare_picture wayland_first_pixel_probe >/dev/null || exit 1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

section() { echo "== $1" >&2; }
section "1, 2: first picture on screen (bench/startup_bench.sh)"
bash "$here/startup_bench.sh" "$build" "$runs" | tee -a "$log" >&2
section "1, 2 on Wayland: first picture under a headless sway (bench/wayland_startup_bench.sh)"
if [ "$(id -u)" -eq 0 ] && command -v sway >/dev/null; then
    bash "$here/wayland_startup_bench.sh" "$build" "$runs" | tee -a "$log" >&2
else
    echo "skipped: needs root (the compositor runs as a user of its own) and sway" >&2
fi
section "3: tick to painted picture (slideshow_tick_bench)"
QT_QPA_PLATFORM=offscreen "$build/bench/slideshow_tick_bench" 2>&1 | tee -a "$log" | grep -E 'median|TABLE' >&2
section "4: LoadImageLibrary (library_load_bench)"
"$build/bench/library_load_bench" 2>&1 | tee -a "$log" | grep -E 'median|TABLE' >&2
section "3, 6: peak memory and idle CPU (bench/slideshow_memory.sh)"
bash "$here/slideshow_memory.sh" "$build/quillmere" 60 2>&1 | tee -a "$log" >&2
section "8: the cross-fade's CPU and the idle CPU with it on (bench/fade_cpu.sh)"
bash "$here/fade_cpu.sh" "$build/quillmere" 2>&1 | tee -a "$log" >&2
section "5: the settings dialog's thumbnail (dialog_thumbnail_bench)"
QT_QPA_PLATFORM=offscreen "$build/bench/dialog_thumbnail_bench" 2>&1 | tee -a "$log" | grep -E 'median|TABLE' >&2
section "7: fitting photos for a screen (bench/library_fit_bench.sh)"
cmake --build "$build" -j2 --target quillmere-library >/dev/null || exit 1
bash "$here/library_fit_bench.sh" "$build/quillmere-library" 2>&1 | tee -a "$log" >&2

echo
grep '^TABLE|' "$log" | sort -t'|' -k2,2 -s | awk -F'|' '
function num(s) { sub(/ .*/, "", s); return s + 0 }
BEGIN { printf "| %-72s | %-12s | %-12s | %-6s | %-6s | %-4s |\n", "figure", "ours", "reference", "ratio", "target", "met";
        printf "|%s|%s|%s|%s|%s|%s|\n", "--------------------------------------------------------------------------",
               "--------------", "--------------", "--------", "--------", "------" }
{
    ratio = "-"; met = "-"
    if ($5 != "-" && num($4) > 0) {
        r = num($3) / num($4); ratio = sprintf("%.2f", r)
        limit = $5; strict = sub(/^</, "", limit)
        met = (strict ? r < limit + 0 : r <= limit + 0) ? "yes" : "NO"
    }
    printf "| %-72s | %-12s | %-12s | %-6s | %-6s | %-4s |\n", $2, $3, $4, ratio, $5, met
}'
