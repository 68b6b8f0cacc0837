#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the window against a bare Qt Widgets window of the same size:
# the wall time from the start of the process to its end, which both reach
# right after the window's first paint (mapped, exposed and drawn, as a user
# sees it: the program with OMBRAVA_QUIT_AFTER_START=1, the bare window
# always, through the same platform::CloseAfterFirstPaint), and the peak
# memory (maximum resident set). Runs the pairs one after the other under one
# Xvfb, in a scratch home and working folder, and prints the medians and
# their ratios.
#
# Usage: bench/startup.sh <ombrava binary> <bare_window binary> [pairs, default 15]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

[ $# -ge 2 ] || { echo "usage: $0 <ombrava binary> <bare_window binary> [pairs]" >&2; exit 2; }
program=$(realpath "$1")
bare=$(realpath "$2")
pairs=${3:-15}
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK
xs_home

python3 - "$program" "$bare" "$pairs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
program, bare, pairs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
env = dict(os.environ, OMBRAVA_QUIT_AFTER_START="1")

def run(binary):
    start = time.perf_counter()
    p = subprocess.Popen([binary], env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    took = time.perf_counter() - start
    if status != 0:
        sys.exit("%s ended with status %d" % (binary, status))
    return took * 1000, usage.ru_maxrss / 1024

run(program)  # the first run prepares the working folder; not counted
times = {"program": [], "bare": []}
peaks = {"program": [], "bare": []}
for _ in range(pairs):
    for name, binary in (("program", program), ("bare", bare)):
        ms, mib = run(binary)
        times[name].append(ms)
        peaks[name].append(mib)
t = {k: statistics.median(v) for k, v in times.items()}
m = {k: statistics.median(v) for k, v in peaks.items()}
print("median of %d pairs: window %.0f ms, %.1f MiB; bare window %.0f ms, %.1f MiB"
      % (pairs, t["program"], m["program"], t["bare"], m["bare"]))
print("ratio: time %.2fx, peak memory %.2fx" % (t["program"] / t["bare"], m["program"] / m["bare"]))
PY
