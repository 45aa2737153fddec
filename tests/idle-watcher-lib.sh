# shellcheck shell=bash disable=SC2154 # $watcher, $wait, $margin, $work: the sourcing test's
# Shared by the idle watcher's end-to-end tests: times in milliseconds, input in the background,
# and the show against the watcher's wait. Source after xvfb-lib.sh; set $watcher (the watcher's
# process id), $wait and $margin (seconds), and define two functions of the test's own:
#   show_appeared WHAT   checks (with fail) that the running show's window is there as it should be
#   press_key            one key press, as a user gives it in the test's session

# Times in milliseconds, in the shell itself: a helper process's start-up would count as delay.
now() { date +%s%3N; }
elapsed_since() { echo $(($(now) - $1)); }
within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; } # within <ms> <from ms> <to ms>
logged() { grep -q "$1" "$2"; }

show_of() { pgrep -P "$watcher" 2>/dev/null | head -n1; }
show_running() { [ -n "$(show_of)" ]; }
no_show() { ! show_running; }

# start_input COMMAND...: runs COMMAND with 0 and 1 in turn as its last argument every quarter
# second, in the background, until stop_input has returned.
start_input() {
    (
        step=0
        while :; do
            step=$((1 - step))
            "$@" "$step"
            sleep 0.25
        done
    ) &
    input_pump=$!
    pids+=("$input_pump")
}
stop_input() {
    kill "$input_pump"
    wait "$input_pump" 2>/dev/null || true
}

# stay_away_for SECONDS [COMMAND...]: no show for that long; fails at the first moment one runs.
# Between looks it runs COMMAND, or sleeps a quarter second.
stay_away_for() {
    local seconds=$1 start
    shift
    start=$(now)
    while within "$(elapsed_since "$start")" 0 $((seconds * 1000)); do
        no_show || return 1
        if [ $# -gt 0 ]; then "$@"; else sleep 0.25; fi
    done
}

# expect_show_after SINCE WHAT: waits for the show, counting from the moment SINCE; checks that it
# came after the wait and within the margin, then show_appeared.
expect_show_after() {
    local since=$1 what=$2 took
    wait_until $((wait + margin + 30)) show_running || { fail "$what: no show came"; return 1; }
    took=$(elapsed_since "$since")
    within "$took" $((wait * 1000 - 500)) $(((wait + margin) * 1000)) ||
        fail "$what: the show came after ${took} ms, expected ${wait} s to $((wait + margin)) s"
    show_appeared "$what"
}

# end_show_with_key WHAT: presses a key until the show has ended (it listens once its window is up).
end_show_with_key() {
    local show
    show=$(show_of)
    [ -n "$show" ] || { fail "$1: no show to end"; return 1; }
    for _ in $(seq 1 100); do
        press_key
        wait_for_exit "$show" 1 && return 0
    done
    fail "$1: a key did not end the show"
    return 1
}

# hold_inhibit NAME SCRIPT [PREFIX...]: a program holding an inhibit as a film player does (SCRIPT,
# tests/hosts/inhibit_holder.py), run through PREFIX when given (such as a user switch), fed from
# $work/NAME.in through descriptor $holder_fd; its process id in $holder. Returns once it holds
# the inhibit.
hold_inhibit() {
    local name=$1 script=$2
    shift 2
    mkfifo "$work/$name.in"
    "$@" /usr/bin/python3 "$script" <"$work/$name.in" >"$work/$name.out" 2>&1 &
    holder=$!
    pids+=("$holder")
    exec {holder_fd}>"$work/$name.in"
    wait_until 30 test -s "$work/$name.out" || fail "$name took no inhibit: $(cat "$work/$name.out")"
}

# release_inhibit NAME: the holder NAME ends its inhibit and stays on the bus.
release_inhibit() {
    echo release >&"$holder_fd"
    wait_until 30 logged released "$work/$1.out" || fail "$1 could not release"
}
