#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The instructions one month run takes, counted by callgrind: the same number
# on a quiet machine and on a loaded one, where the times of bench_tables
# swing by more than the changes one wants to see. Counts everything below
# TForm2::Button12Click (the day files of a 31-day month, written to a scratch
# folder) in user space; the system calls are not counted, so compare them
# with `strace -c` when a change touches files.
#
# Usage: bench/month_instructions.sh <build folder> [<second build folder>]
# Prints, per build, the instructions of one month run. Needs valgrind.
set -eu

[ $# -ge 1 ] || { echo "usage: $0 <build folder> [<second build folder>]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for build in "$@"; do
    bench="$build/bench/bench_tables"
    [ -x "$bench" ] || { echo "not built: $bench (cmake --build $build --target bench_tables)" >&2; exit 2; }
    out="$scratch/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='TForm2::Button12Click*' \
        "$bench" --benchmark_filter='^BM_MonthOf31Days$' --benchmark_min_time=0.001 \
        >"$scratch/bench.txt" 2>"$scratch/valgrind.txt"
    runs=$(awk '$1 == "BM_MonthOf31Days" { print $NF }' "$scratch/bench.txt")
    total=$(sed -n 's/^summary: *//p' "$out")
    if [ -z "$runs" ] || [ -z "$total" ]; then
        echo "no count from $bench" >&2
        cat "$scratch/valgrind.txt" >&2
        exit 1
    fi
    echo "$build: $((total / runs)) instructions per month run ($runs run(s))"
done
