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

# A library whose first entry is no JPEG: the error box, titled by the program file's name cut at
# its first "." (no window has set a title yet), then the program ends with status 0. The data
# files are found beside the real program file whatever it is called, wherever it is started
# from, and through a symbolic link.
printf '\0\0\0\0\0\0\0\0\1\0\0\0\4\0\0\0ABCD' > "$work/app/quillmere.cfl"
cp "$work/app/quillmere" "$work/app/Other.Saver.bin"
mkdir -p "$work/elsewhere"
ln -s "$work/app/quillmere" "$work/elsewhere/linked"

expect_error_box() { # title command...
    local title=$1 pid wid status
    shift
    (cd "$work/elsewhere" && exec "$@" /s) & pid=$!
    if wid=$(wait_for_window "^$title\$" 10); then
        xdotool windowfocus --sync "$wid"
        xdotool key Return
    else
        fail "no error box titled '$title' for $*"
    fi
    if ! wait_for_exit "$pid" 10; then
        fail "$* did not end after the error box"
        kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" && status=0 || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the error box of $*"
}
expect_error_box quillmere "$work/app/quillmere"
expect_error_box Other "$work/app/Other.Saver.bin"
expect_error_box quillmere "$work/elsewhere/linked"

echo "$failures failures"
[ "$failures" -eq 0 ]
