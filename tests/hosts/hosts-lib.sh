# Shared by the host tests: a copy of the program with a one-picture library, pixel checks and a
# stand-in host window. Source after tests/xvfb-lib.sh; needs $work (a temp folder).

# make_app <program>: copies the program to $work/app/quillmere (the data files go beside it).
make_app() {
    mkdir -p "$work/app"
    cp "$1" "$work/app/quillmere"
    app="$work/app/quillmere"
}

# write_library <show clock 0|1> [interval]: one 640 x 480 red picture; every exit trigger on.
write_library() {
    local clock=$1 interval=${2:-1000}
    /usr/bin/convert -size 640x480 xc:'rgb(255,0,0)' -quality 100 -sampling-factor 1x1 \
        "$work/red.jpg"
    python3 - "$work/app" "$work/red.jpg" "$clock" "$interval" <<'PY'
import struct, sys
folder, red, clock, interval = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = [open(red, 'rb').read()]
with open(folder + '/quillmere.cfl', 'wb') as f:
    f.write(struct.pack('<iii', 0, 0, len(data)))
    f.write(b''.join(struct.pack('<i', len(d)) for d in data) + b''.join(data))
# interval, random, clock, format 2, place 3 (right bottom), key, left, right, move
values = [interval, 0, clock, 2, 3, 1, 1, 1, 1]
with open(folder + '/quillmere.cfx', 'wb') as f:
    f.write(struct.pack('<ii', 1, 0) + struct.pack('<9i', *values) + struct.pack('<i', 1))
    f.write(bytes([1]) + struct.pack('<iii', 40000, 0, 40000))
PY
}

shoot() { import -window root "$work/$1.png"; echo "$work/$1.png"; }

# check_pixels <file> <x,y,colour>...: colour is red, black, white or navy.
check_pixels() {
    local shot=$1; shift
    /usr/bin/convert "$shot" -depth 8 "$work/shot.ppm"
    python3 - "$work/shot.ppm" "$@" <<'PY' || return 1
import sys
raw = open(sys.argv[1], 'rb').read()
parts = raw.split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
colours = {'red': (255, 0, 0), 'black': (0, 0, 0), 'white': (255, 255, 255), 'navy': (0, 0, 128)}
bad = 0
for wanted in sys.argv[2:]:
    x, y, name = wanted.split(',')
    x, y = int(x), int(y)
    seen = tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
    if any(abs(a - b) > 40 for a, b in zip(seen, colours[name])):
        print(f"  pixel ({x},{y}) is {seen}, expected {name}")
        bad += 1
sys.exit(1 if bad else 0)
PY
}

# colour_box <file> <colour> [region WxH+X+Y]: "left top right bottom" of the pixels near the colour
# (red or navy), or "none".
colour_box() {
    local shot=$1 colour=$2 region=${3:-}
    if [ -n "$region" ]; then
        /usr/bin/convert "$shot" -crop "$region" +repage -depth 8 "$work/box.ppm"
    else
        /usr/bin/convert "$shot" -depth 8 "$work/box.ppm"
    fi
    python3 - "$work/box.ppm" "$colour" <<'PY'
import sys
raw = open(sys.argv[1], 'rb').read()
parts = raw.split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
want = {'red': (255, 0, 0), 'navy': (0, 0, 128)}[sys.argv[2]]
xs, ys = [], []
for y in range(height):
    row = pixels[y * width * 3:(y + 1) * width * 3]
    for x in range(width):
        if all(abs(row[x * 3 + i] - want[i]) < 60 for i in range(3)):
            xs.append(x); ys.append(y)
print(f"{min(xs)} {min(ys)} {max(xs)} {max(ys)}" if xs else "none")
PY
}

# wait_for_box <colour> <expected box> <seconds> [region]: waits until the colour's box is as
# expected; prints the last box seen.
wait_for_box() {
    local colour=$1 expected=$2 seconds=$3 region=${4:-} box i
    for i in $(seq 1 $((seconds * 2))); do
        box=$(colour_box "$(shoot box)" "$colour" "$region")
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
