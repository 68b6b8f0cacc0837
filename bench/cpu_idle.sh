#!/bin/sh
# CPU use of a running breathing exercise in the shown window.
#
# Usage: bench/cpu_idle.sh <path to the built ombrava binary> [seconds] [screenshot.png]
#
# Runs the program under xvfb-run in a scratch working folder holding the data
# files, switches to the "Dech" page (Alt+D), starts the exercise (Alt+S),
# measures the process CPU time (utime + stime from /proc/<pid>/stat) over the
# given seconds (60 by default) and prints it as a percentage of one core.
# With a third argument, a screenshot of the screen is saved there at the end.
set -eu

if [ "${1:-}" = "--inside-xvfb" ]; then
    shift
    inside=1
else
    inside=0
fi

if [ $# -lt 1 ]; then
    echo "usage: $0 <ombrava binary> [seconds] [screenshot.png]" >&2
    exit 2
fi

binary=$(realpath "$1")
seconds=${2:-60}
shot=${3:-}
[ -n "$shot" ] && shot=$(realpath -m "$shot")
data=$(cd "$(dirname "$0")/../data" && pwd)

if [ ! -x "$binary" ]; then
    echo "not an executable: $binary" >&2
    exit 2
fi

if [ "$inside" = 0 ]; then
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside-xvfb "$binary" "$seconds" "$shot"
fi

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

cp "$data"/*.bmp "$work"/
mkdir -p "$work/drive_c/dech"
if [ -f "$data/s.dat" ]; then
    cp "$data/s.dat" "$work/s.dat"
    cp "$data/s.dat" "$work/drive_c/dech/s.dat"
else
    echo "note: no data/s.dat; the day view stays empty" >&2
fi
export OMBRAVA_DRIVE_C="$work/drive_c"

cd "$work"
"$binary" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!

# Wait for the window, give it the keyboard focus (there is no window manager).
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ombrava$' | head -n 1) || true
if [ -z "$window" ]; then
    echo "the window did not appear" >&2
    cat "$work/stderr.txt" >&2
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1
xdotool key alt+d
sleep 0.5
xdotool key alt+s
# Let start-up work and the first repaints settle before measuring.
sleep 2

clk=$(getconf CLK_TCK)
cpu_ticks() {
    # Fields after the command name: state is field 3, utime 14, stime 15.
    sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}

before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
end_ns=$(date +%s%N)

if [ -n "$shot" ]; then
    import -window root "$shot"
fi

if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended during the measurement" >&2
    exit 1
fi

awk -v b="$before" -v a="$after" -v clk="$clk" -v s="$start_ns" -v e="$end_ns" 'BEGIN {
    wall = (e - s) / 1e9
    cpu = (a - b) / clk
    printf "CPU %.2f s over %.1f s: %.2f %% of one core\n", cpu, wall, 100 * cpu / wall
}'
