#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The figures of Nyní:
#   1. CPU of the program over N seconds (60 by default), idle on the "Tatvy"
#      page, without and with the Nyní window open (opened at start), as a
#      percentage of one core (utime + stime from /proc/<pid>/stat);
#   2. the time of `ombrava --now` against `date`, median of 20 runs each;
#   3. the start-up time of the window (the program started with
#      OMBRAVA_QUIT_AFTER_START=1, which closes it once the event loop runs)
#      with Nyní opening at start against without, median of 10 runs each.
#
# Usage: bench/now.sh <path to the built ombrava binary> [seconds]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

if [ $# -lt 1 ]; then
    echo "usage: $0 <ombrava binary> [seconds]" >&2
    exit 2
fi
binary=$(realpath "$1")
seconds=${2:-60}
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK
xs_home
export TZ=Europe/Prague

# The remembered choices: Nyní at start or not; no tray icon (Xvfb has no tray).
choose() {
    printf '[now]\nopenAtStart=%s\ntray=false\n' "$1" >"$work/config/Ombrava/Ombrava.ini"
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cpu() {
    choose "$1"
    "$binary" >/dev/null 2>&1 &
    pid=$!
    xs_track "$pid"
    sleep 5
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    sleep "$seconds"
    after=$(ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.3f %% of a core (%d ticks in %d s)", 100 * t / hz / s, t, s }'
}

# Median wall time in milliseconds of a command run `count` times.
median_ms() {
    count=$1
    shift
    i=0
    : >"$work/times"
    while [ "$i" -lt "$count" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000)) >>"$work/times"
        i=$((i + 1))
    done
    sort -n "$work/times" | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f ms", m / 1000 }'
}

startup() {
    choose "$1"
    OMBRAVA_QUIT_AFTER_START=1 median_ms 10 "$binary"
}

echo "CPU, idle window, Nyní closed:  $(cpu false)"
echo "CPU, idle window, Nyní open:    $(cpu true)"
echo "ombrava --now (median of 20):   $(median_ms 20 "$binary" --now)"
echo "date (median of 20):            $(median_ms 20 date)"
echo "start-up without Nyní (median of 10): $(startup false)"
echo "start-up with Nyní at start (median of 10): $(startup true)"
