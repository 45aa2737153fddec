#!/usr/bin/env bash
# The icon's PNG files are its drawing rendered at their sizes: each one matches what rsvg-convert
# makes of tools/icons/quillmere.svg now (within 1 % per channel, for another librsvg's edge
# smoothing), so an edited drawing cannot ship beside stale renderings. Renders them afresh with
# --update (after editing the drawing).
# Usage: icon_renderings_test.sh <tools/icons> [--update]
set -euo pipefail
icons=$1
command -v rsvg-convert >/dev/null || { echo "SKIP: no rsvg-convert (librsvg2-bin)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for size in 16 32 48 64 128 256; do
    png=$icons/quillmere-$size.png
    rsvg-convert -w "$size" -h "$size" "$icons/quillmere.svg" -o "$work/$size.png"
    if [ "${2:-}" = --update ]; then
        cp "$work/$size.png" "$png"
        continue
    fi
    differing=$(/usr/bin/compare -metric AE -fuzz 1% "$png" "$work/$size.png" null: 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "FAIL: $png differs from the drawing rendered at ${size}x$size ($differing pixels)"
        failures=$((failures + 1))
    fi
done
echo "$failures failures"
[ "$failures" -eq 0 ]
