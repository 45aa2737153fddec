#!/usr/bin/env bash
# The cross-fade's CPU (show.conf fade-ms) under a private Xvfb (or $DISPLAY when set), 1024 x 768:
# - the CPU of one 1000 ms fade between two 1600x1200 pictures: "/s" with a 2 s interval and
#   fade-ms=1000 against the same run without the fade, run after run in turns (medians of
#   <runs>, default 3), the difference divided by the fades; against one core for that second;
# - the idle CPU with the fade on, the clock on and the image timer far away, against half a
#   percent of one core, as without the fade (slideshow_memory.sh).
# Usage: fade_cpu.sh <quillmere> [runs] [seconds of each run, default 20]. Prints TABLE lines for
# run_benchmarks.sh; exits 1 when the idle limit is exceeded.
set -euo pipefail
program=$1
runs=${2:-3}
seconds=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/xvfb-lib.sh"
source "$here/bench-lib.sh"
bench_begin "$program"
mkdir -p "$work/config/quillmere"
export XDG_CONFIG_HOME=$work/config
for i in 0 1; do
    /usr/bin/convert -size 1600x1200 gradient:"rgb($((i * 200)),0,90)-rgb(250,$((i * 120)),10)" \
        -seed "$i" -attenuate 0.6 +noise Gaussian -quality 88 "$work/p$i.jpg"
done
# write_files <interval> <clock>: the two pictures, plain order, exit on key.
write_files() {
    write_show_files "$work/app" "$1" 0 "$2" 2 3 1 0 0 0 "$work/p0.jpg" "$work/p1.jpg"
}

# cpu_ms <fade-ms> <seconds>: the CPU "/s" uses over <seconds> once its window is up.
cpu_ms() {
    printf 'fade-ms=%s\n' "$1" >"$work/config/quillmere/show.conf"
    "$work/app/quillmere" /s & local pid=$!
    wait_for_window '^Quillmere$' 20 >/dev/null
    sleep 2
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$2"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    xdotool key a
    wait_for_exit "$pid" 10 || kill "$pid"
    echo $(( (after - before) * 1000 / $(getconf CLK_TCK) ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

write_files 2 0
faded=() cut=()
for _ in $(seq 1 "$runs"); do
    faded+=("$(cpu_ms 1000 "$seconds")")
    cut+=("$(cpu_ms 0 "$seconds")")
done
with=$(printf '%s\n' "${faded[@]}" | median)
without=$(printf '%s\n' "${cut[@]}" | median)
fades=$((seconds / 2))
per_fade=$(( (with - without) / fades ))
echo "CPU in $seconds s with 1000 ms fades: ${faded[*]} ms; without: ${cut[*]} ms; per fade: $per_fade ms"
echo "TABLE|8. CPU of one 1000 ms cross-fade, 1024x768 (ref: one core for 1000 ms)|$per_fade ms|1000 ms|<1.0"

ok=true
write_files 1000 1
idle=30
used=$(cpu_ms 3000 "$idle")
allowed=$(( idle * 1000 / 200 )) # 0.5 % of one core
echo "CPU used in $idle idle seconds with the fade on: $used ms"
echo "TABLE|8. idle CPU with the clock and the fade on, ${idle} s (ref: 0.5 % of a core)|$used ms|$allowed ms|1.0"
[ "$used" -le "$allowed" ] || ok=false
$ok
