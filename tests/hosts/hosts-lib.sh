# shellcheck shell=bash disable=SC2154 # $work, $pids, $host_program: the sourcing test's
# Shared by the host tests: a copy of the program with a one-picture library, waiting for a picture's
# box and a stand-in host window. Source after tests/xvfb-lib.sh; needs e2e_begin's $work and $pids.

# make_app <program>: copies the program to $work/app/quillmere (the data files go beside it).
make_app() {
    mkdir -p "$work/app"
    cp "$1" "$work/app/quillmere"
    # shellcheck disable=SC2034 # for the sourcing test
    app="$work/app/quillmere"
}

# write_library <show clock 0|1> [interval]: one 640 x 480 red picture; every exit trigger on.
write_library() {
    local clock=$1 interval=${2:-1000}
    /usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 \
        "$work/red.jpg"
    # interval, in order, clock, format 2, place 3 (right bottom), key, left, right, move
    write_show_files "$work/app" "$interval" 0 "$clock" 2 3 1 1 1 1 "$work/red.jpg"
}

# wait_for_box <colour> <expected box> <seconds> [region]: waits until the colour's box (within 60
# in each channel) is as expected; prints the last box seen.
wait_for_box() {
    local colour=$1 expected=$2 seconds=$3 region=${4:-} box
    for _ in $(seq 1 $((seconds * 2))); do
        box=$(colour_box "$(shoot box)" "$colour" 60 "$region")
        [ "$box" = "$expected" ] && break
        sleep 0.5
    done
    echo "$box"
}

# start_host <name> <width> <height> <left> <top>: a window of another process, driven through a
# fifo ("destroy"); its id lands in $work/<name>.id.
start_host() {
    mkfifo "$work/$1.in"
    "$host_program" "$2" "$3" "$4" "$5" <"$work/$1.in" >"$work/$1.id" &
    pids+=("$!")
    eval "exec {fd_$1}>\"$work/$1.in\""
    wait_until 30 test -s "$work/$1.id"
}

# settled_hack <host id>: returns once the hack drawing inside that host window has handled every
# event sent to it so far (its window is the host's first child).
settled_hack() {
    local child
    child=$(xwininfo -children -id "$1" 2>/dev/null | awk '/^ +0x/ {print $1; exit}')
    [ -n "$child" ] && settled "$child"
}

# exit_status <pid>: the status of an ended child.
exit_status() { wait "$1" && echo 0 || echo $?; }
