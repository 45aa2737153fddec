#!/usr/bin/env bash
# The real program's start-up paths on a private X server: modes that open nothing end at once with
# status 0, and a start-up error is reported in a message box titled by the program's file name.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
start_xvfb

work=$(mktemp -d); trap 'stop_xvfb; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the program in its own folder, so its data files are ours.
mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"

for mode in "/a 1234" "/x" "/" "-"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    if ! timeout 10 "$work/app/quillmere" $mode; then fail "mode '$mode' did not end with status 0"; fi
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$elapsed" -lt 5000 ] || fail "mode '$mode' took ${elapsed} ms"
done

# A library whose first entry is no JPEG: the error box, then the program ends with status 0.
printf '\0\0\0\0\0\0\0\0\1\0\0\0\4\0\0\0ABCD' > "$work/app/quillmere.cfl"
"$work/app/quillmere" /s & pid=$!
if wid=$(wait_for_window "^quillmere$" 10); then
    box_text=$(xdotool getwindowname "$wid")
    [ "$box_text" = "quillmere" ] || fail "error box title '$box_text'"
    xdotool windowfocus --sync "$wid"
    xdotool key Return
else
    fail "no error box titled 'quillmere' appeared"
fi
if ! wait_for_exit "$pid" 10; then fail "program did not end after the error box"; kill "$pid" 2>/dev/null || true; fi
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after the error box"

echo "$failures failures"
[ "$failures" -eq 0 ]
