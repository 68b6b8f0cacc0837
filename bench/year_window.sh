#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A year of day tables as the user waits for it, against the file-system floor.
#
# Usage: bench/year_window.sh [build folder] [runs]
#
# Under Xvfb, in a shown window, the twelve month buttons of 2024 (summer time
# 31.3. to 27.10.) are clicked one after the other and timed (bench program
# year_window). In the same run, the floor program year_floor writes the same
# files with the same intermediates, each created anew, written in one call
# and renamed as the window does, with nothing computed. Each of the runs
# (5 by default) starts in an empty folder; the window and the floor take
# turns. Prints every time, both medians and their ratio, and once the floor
# with an fsync before each close, for what durability would cost.
# The window's day files are compared with the floor's input, so both wrote
# the same bytes. Needs xvfb-run. Scratch folders go below $TMPDIR.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

build=$(realpath "${1:-build/default}")
runs=${2:-5}
data="$repo/data"
window="$build/bench/year_window"
floor="$build/bench/year_floor"

for program in "$window" "$floor"; do
    if [ ! -x "$program" ]; then
        echo "not built: $program (cmake --build $build --target year_window year_floor)" >&2
        exit 2
    fi
done

xs_in_xvfb 1280x1024 "$0" "$@"
xs_scratch
work=$XS_WORK
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# An empty working folder with the almanac in both places and the bitmaps.
folder() {
    mkdir -p "$1/drive_c/dech"
    cp "$data/s.dat" "$1/s.dat"
    cp "$data/s.dat" "$1/drive_c/dech/s.dat"
    cp "$data"/*.bmp "$1/"
}

folder "$work/prepare"
(cd "$work/prepare" && OMBRAVA_DRIVE_C="$work/prepare/drive_c" "$window" --prepare "$work/prepared")

median() {
    tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

window_times=
floor_times=
i=1
while [ "$i" -le "$runs" ]; do
    folder "$work/window$i"
    t=$(cd "$work/window$i" && OMBRAVA_DRIVE_C="$work/window$i/drive_c" "$window" --run)
    for stored in "$work"/prepared/*.txt; do
        cmp -s "$stored" "$work/window$i/$(basename "$stored")" || {
            echo "the window wrote another $(basename "$stored") than the prepared one" >&2
            exit 1
        }
    done
    mkdir "$work/floor$i"
    f=$(cd "$work/floor$i" && "$floor" "$work/prepared" 3103 2710)
    echo "run $i: window $t s, floor $f s"
    window_times="$window_times $t"
    floor_times="$floor_times $f"
    rm -rf "$work/window$i" "$work/floor$i" "$work/sync$i"
    i=$((i + 1))
done

w=$(echo "$window_times" | median)
f=$(echo "$floor_times" | median)
echo "median of $runs: window $w s, floor $f s"
awk -v w="$w" -v f="$f" 'BEGIN { printf "window / floor: %.1f x\n", w / f }'

# Durability would cost an fsync of every file before it is renamed or left:
# the floor once more with it (once: it takes long).
mkdir "$work/sync"
s=$(cd "$work/sync" && "$floor" --sync "$work/prepared" 3103 2710)
awk -v f="$f" -v s="$s" 'BEGIN { printf "floor with an fsync before each close: %s s, %.2f s more per year\n", s, s - f }'
