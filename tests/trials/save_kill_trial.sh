#!/usr/bin/env bash
# Kills the real settings dialog at random moments while it closes and saves, at least KILLS
# times, on a private X server (see save_kill_trial.py for what is checked).
# Usage: save_kill_trial.sh PROGRAM LIBRARY [KILLS]
set -euo pipefail
program=$1 library=$2 kills=${3:-200}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
start_xvfb
work=$(mktemp -d); trap 'stop_xvfb; rm -rf "$work"' EXIT
cp "$program" "$work/quillmere"
cp "$library" "$work/quillmere.cfl"
python3 "$here/save_kill_trial.py" "$work" "$kills"
