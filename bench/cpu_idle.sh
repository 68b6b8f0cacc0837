#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# CPU use of the shown window: idle, and with a breathing exercise running.
#
# Usage: bench/cpu_idle.sh <path to the built ombrava binary> [seconds] [screenshot.png]
#
# Runs the program under xvfb-run in a scratch working folder holding the data
# files (and a scratch settings folder, so the cues are on), switches to the
# "Dech" page (Alt+D) and measures the process CPU time (utime + stime from
# /proc/<pid>/stat) over the given seconds (60 by default) three times:
#   1. the idle window, no exercise;
#   2. an exercise running (Alt+S) with sound on;
#   3. the same with sound off (Alt+Z).
# Each is printed as a percentage of one core. The cues need a sound server:
# when none answers and PulseAudio is installed (install-deps.sh bench), a
# private one with a null sink is started for the run; otherwise the program
# takes its silent path, and the report says so.
# With a third argument, a screenshot of the screen is saved there at the end
# of the second measurement.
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
pulse_pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    if [ -n "$pulse_pid" ] && kill -0 "$pulse_pid" 2>/dev/null; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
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
export XDG_CONFIG_HOME="$work/config"

# A sound server for the cues.
audio="none (the cues take their silent path)"
if command -v pactl >/dev/null && pactl info >/dev/null 2>&1; then
    audio="the running sound server"
elif command -v pulseaudio >/dev/null; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        -L "module-null-sink sink_name=bench" -L module-native-protocol-unix \
        >"$work/pulse.txt" 2>&1 &
    pulse_pid=$!
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        pactl info >/dev/null 2>&1 && break
        sleep 0.5
    done
    if pactl info >/dev/null 2>&1; then
        audio="a private PulseAudio null sink"
    fi
fi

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
# Let start-up work and the first repaints settle before measuring.
sleep 2

clk=$(getconf CLK_TCK)
cpu_ticks() {
    # Fields after the command name: state is field 3, utime 14, stime 15.
    sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}

# measure <label> [screenshot]
measure() {
    before=$(cpu_ticks)
    start_ns=$(date +%s%N)
    sleep "$seconds"
    after=$(cpu_ticks)
    end_ns=$(date +%s%N)
    if [ -n "${2:-}" ]; then
        import -window root "$2"
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended during the measurement" >&2
        exit 1
    fi
    awk -v label="$1" -v b="$before" -v a="$after" -v clk="$clk" -v s="$start_ns" -v e="$end_ns" 'BEGIN {
        wall = (e - s) / 1e9
        cpu = (a - b) / clk
        printf "%-38s CPU %.2f s over %.1f s: %.2f %% of one core\n", label ":", cpu, wall, 100 * cpu / wall
    }'
}

echo "audio output: $audio"
measure "idle window, no exercise"
xdotool key alt+s
sleep 1
measure "exercise running, sound on" "$shot"
xdotool key alt+z
sleep 1
measure "exercise running, sound off"
lines=$(wc -l <"$work/stderr.txt")
echo "the program wrote $lines line(s) to stderr"
sed 's/^/  stderr: /' "$work/stderr.txt"
