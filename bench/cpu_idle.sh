#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# CPU use of the shown window: idle, and with a breathing exercise running.
#
# Usage: bench/cpu_idle.sh <path to the built ombrava binary> [seconds] [screenshot.png]
#
# Runs the program under xvfb-run in a scratch home (scripts/xsession.sh: the
# settings, so the cues are on, the working folder and drive C), switches to the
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
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

if [ $# -lt 1 ]; then
    echo "usage: $0 <ombrava binary> [seconds] [screenshot.png]" >&2
    exit 2
fi

binary=$(realpath "$1")
seconds=${2:-60}
shot=${3:-}
[ -n "$shot" ] && shot=$(realpath -m "$shot")

if [ ! -x "$binary" ]; then
    echo "not an executable: $binary" >&2
    exit 2
fi

xs_need bench xdotool
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK

# A sound server for the cues: the running one (its cookie kept for the
# scratch home), else a private PulseAudio.
audio="none (the cues take their silent path)"
running=0
if command -v pactl >/dev/null && pactl info >/dev/null 2>&1; then
    running=1
    audio="the running sound server"
    cookie="${XDG_CONFIG_HOME:-$HOME/.config}/pulse/cookie"
    if [ -f "$cookie" ]; then
        export PULSE_COOKIE="$cookie"
    fi
fi
xs_home
if [ "$running" = 0 ] && command -v pulseaudio >/dev/null && command -v pactl >/dev/null && xs_pulse bench; then
    audio="a private PulseAudio null sink"
fi

xs_start_dech "$binary"
pid=$XS_PID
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
