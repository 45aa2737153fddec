#!/usr/bin/env bash
# The real program's start-up paths on a private X server: modes that open nothing end at once with
# status 0, and a start-up error is reported in a message box titled by the program's file name.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
start_xvfb

# A copy of the program in its own folder, so its data files are ours.
mkdir -p "$work/app"
cp "$program" "$work/app/quillmere"

visible_show() { xdotool search --onlyvisible --name '^Quillmere$' >/dev/null 2>&1; }

for mode in "/a 1234" "/x" "/" "-" "-x" "--x"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    if ! timeout 10 "$work/app/quillmere" $mode; then fail "mode '$mode' did not end with status 0"; fi
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$elapsed" -lt 15000 ] || fail "mode '$mode' took ${elapsed} ms"
done

# Without a display: a mode that needs a window says so in one line and ends with status 1; a mode
# that opens nothing ends with 0 as before.
no_display_case() { # expected-status display-or-"unset" mode...
    local want=$1 display=$2 status lines
    shift 2
    if [ "$display" = unset ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY "$work/app/quillmere" "$@" >"$work/out" 2>"$work/err" && status=0 || status=$?
    else
        env -u WAYLAND_DISPLAY DISPLAY="$display" "$work/app/quillmere" "$@" >"$work/out" 2>"$work/err" && status=0 || status=$?
    fi
    [ "$status" -eq "$want" ] || fail "'$*' with DISPLAY $display ended with status $status, expected $want"
    lines=$(wc -l <"$work/err")
    if [ "$want" -eq 1 ]; then
        [ "$lines" -eq 1 ] && grep -q 'no X display could be opened' "$work/err" ||
            fail "'$*' with DISPLAY $display said: $(cat "$work/err")"
    else
        [ "$lines" -eq 0 ] || fail "'$*' with DISPLAY $display said: $(cat "$work/err")"
    fi
}
# The display named is reserved: no server, another test's included, answers there.
reserve_display
for display in unset "$RESERVED_DISPLAY"; do
    no_display_case 1 "$display" /s
    no_display_case 1 "$display" /c
    no_display_case 1 "$display"
    no_display_case 1 "$display" /p 1234
    no_display_case 0 "$display" /a
    no_display_case 0 "$display" /x
    # An unknown dash switch opens nothing, as an unknown slash switch does, and says nothing.
    for switch in -x -r -w -f -1 --x; do no_display_case 0 "$display" "$switch"; done
done

# The X server goes away during a show: the program ends, and not by a signal (no core dump).
lost=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$lost/display" >/dev/null 2>&1 &
lost_server=$!
if wait_until 60 test -s "$lost/display"; then
    (DISPLAY=":$(head -n1 "$lost/display")"; export DISPLAY XDG_RUNTIME_DIR="$lost"; chmod 700 "$lost"
     wait_until 60 xdpyinfo_quiet && exec "$work/app/quillmere" /s) >"$lost/log" 2>&1 &
    show=$!
    DISPLAY=":$(head -n1 "$lost/display")" wait_until 60 visible_show || fail "no show on the second server"
    kill -KILL "$lost_server"
    wait_for_exit "$show" 30 || fail "the show did not end when its X server went away"
    wait "$show" && status=0 || status=$?
    [ "$status" -lt 128 ] || fail "the show ended by signal $((status - 128)) when its X server went away"
else
    fail "no second X server"
fi
rm -rf "$lost"

# A library whose first entry is no JPEG: the error box, titled by the program file's name cut at
# its first "." (no window has set a title yet) and centred on the screen, then the program ends
# with status 0. The data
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
        where=$(centred_on_screen "$wid") || fail "the error box of $* is not centred: $where"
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

e2e_end
