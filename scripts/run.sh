#!/usr/bin/env bash
# One command on a fresh Debian 12 desktop: install what is missing, build, and start the slideshow
# full screen on the bundled sample library. Any key, click or mouse movement ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh quillmere quillmere-library
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build/quillmere. No display is set: run it from a desktop session with" >&2
    echo "  build/quillmere /s" >&2
    exit 1
fi
exec build/quillmere /s
