# shellcheck shell=bash disable=SC2154 # $work, $bare_picture: the sourcing benchmark's
# What the first-picture benchmarks share (bench/startup_bench.sh on X11,
# bench/wayland_startup_bench.sh on Wayland): the arguments, the pictures, the interleaved runs
# and the figures' medians. Source after tests/xvfb-lib.sh, and call first_picture_begin.

# first_picture_begin <build folder> [runs, default 9]: the end-to-end frame (e2e_begin: $work, and
# what it starts ends with the script), $build (the folder, absolute), $runs, and the pictures
# (make_pictures) in $work.
first_picture_begin() {
    build=$(cd "$1" && pwd)
    runs=${2:-9}
    e2e_begin
    make_pictures "$build" "$work"
}

# make_pictures <build folder> <folder>: in <folder>, two bright pictures (red channel well above
# 128 everywhere, with noise so they cost what photos cost), photo12.jpg (12 MP) and photo1k.jpg
# (1024x768), each also as raw RGB (<name>.rgb, for bare_picture) and in a folder app-<name> of
# its own holding quillmere and a library of that one picture and no settings file, as a new user
# has it.
make_pictures() {
    local build=$1 folder=$2 name
    /usr/bin/convert -size 4000x3000 gradient:'rgb(230,40,30)-rgb(255,210,90)' -attenuate 0.4 \
        +noise Gaussian -quality 90 "$folder/photo12.jpg"
    /usr/bin/convert -size 1024x768 gradient:'rgb(230,40,30)-rgb(255,210,90)' -attenuate 0.4 \
        +noise Gaussian -quality 90 "$folder/photo1k.jpg"
    for name in photo12 photo1k; do
        /usr/bin/convert "$folder/$name.jpg" -depth 8 "rgb:$folder/$name.rgb"
        mkdir -p "$folder/app-$name"
        cp "$build/quillmere" "$folder/app-$name/quillmere"
        python3 - "$folder/$name.jpg" "$folder/app-$name/quillmere.cfl" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
with open(sys.argv[2], 'wb') as f:
    f.write(struct.pack('<iiii', 0, 0, 1, len(data)) + data)
PY
    done
}

# picture_size <name>: "W H" of make_pictures' picture <name>.
picture_size() { [ "$1" = photo12 ] && echo "4000 3000" || echo "1024 768"; }

# first_picture_runs <kind>...: $runs rounds, each over the two pictures and, for each picture,
# over the kinds in the order given: what run_<kind> <picture name> prints (the probe's output) is
# recorded under the key <kind>-<picture name>. The runs are interleaved so that whatever slows the
# machine meanwhile falls on every kind alike.
first_picture_runs() {
    local name kind
    for _ in $(seq 1 "$runs"); do
        for name in photo12 photo1k; do
            for kind in "$@"; do record "$kind-$name" "$("run_$kind" "$name")"; done
        done
    done
}
# The kinds both benchmarks run, through the caller's probe <command>...: "quillmere /s" from the
# picture's own folder (q), and the bare Qt reference $bare_picture on the decoded picture (bare).
run_q() { probe "$work/app-$1/quillmere" /s; }
run_bare() {
    local size
    size=$(picture_size "$1")
    # shellcheck disable=SC2086 # $size is "WIDTH HEIGHT", two arguments
    probe "$bare_picture" "$work/$1.rgb" $size
}

# Figures: record <key> <probe output: wall ms and CPU ms> collects one run's; m <key> and
# c <key> give the median wall and CPU milliseconds; print_runs lists every single figure.
declare -A times cpus
record() {
    local wall cpu
    read -r wall cpu <<<"$2" || true
    times[$1]+="$wall "
    cpus[$1]+="$cpu "
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
m() { echo "${times[$1]}" | median; }
c() { echo "${cpus[$1]}" | median; }
print_runs() {
    local key
    for key in "${!times[@]}"; do echo "$key: wall ${times[$key]}| CPU ${cpus[$key]}"; done | sort
}
