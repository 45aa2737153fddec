# What the first-picture benchmarks share (bench/startup_bench.sh on X11,
# bench/wayland_startup_bench.sh on Wayland): the pictures and the figures' medians.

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
