#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the start-up reads in of the program's own binary: the resident size
# of each of its mappings (code, read-only data, data) at the end of a run
# that quits right after the first show (OMBRAVA_QUIT_AFTER_START=1), and the
# run's page faults. The mappings are read from /proc/self/smaps by a small
# library preloaded into the program (smaps_at_exit, built beside the
# benchmarks). Runs under a private Xvfb in a scratch home; prints the median
# of the runs.
#
# Usage: bench/startup_maps.sh <ombrava binary> <smaps_at_exit.so> [runs, default 5]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

[ $# -ge 2 ] || { echo "usage: $0 <ombrava binary> <smaps_at_exit.so> [runs]" >&2; exit 2; }
program=$(realpath "$1")
preload=$(realpath "$2")
runs=${3:-5}
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK
xs_home

python3 - "$program" "$preload" "$runs" "$work" <<'PY'
import os, re, statistics, subprocess, sys
program, preload, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
out = os.path.join(work, "smaps.txt")
env = dict(os.environ, OMBRAVA_QUIT_AFTER_START="1", LD_PRELOAD=preload, OMBRAVA_SMAPS_OUT=out)
header = re.compile(r"^[0-9a-f]+-[0-9a-f]+ (\S+) [0-9a-f]+ \S+ \d+\s*(.*)$")

def mappings():
    """Size and Rss in KiB of each mapping of the program, by permissions."""
    found, current = {}, None
    with open(out) as smaps:
        for line in smaps:
            m = header.match(line)
            if m:
                current = m.group(1) if m.group(2) == program else None
                if current:
                    found.setdefault(current, {"Size": 0, "Rss": 0})
            elif current and line.split(":")[0] in ("Size", "Rss"):
                key, value = line.split(":")
                found[current][key] += int(value.split()[0])
    return found

def run():
    if os.path.exists(out):
        os.remove(out)
    p = subprocess.Popen([program], env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0 or not os.path.exists(out):
        sys.exit("%s ended with status %d and no smaps copy" % (program, status))
    return mappings(), usage.ru_minflt, usage.ru_majflt

run()  # the first run prepares the working folder; not counted
results = [run() for _ in range(runs)]
names = {"r-xp": "code", "r--p": "read-only", "rw-p": "data"}
print("the program's mappings at exit, median of %d runs (KiB resident / mapped):" % runs)
for perms in sorted(results[0][0]):
    rss = statistics.median(r[0].get(perms, {"Rss": 0})["Rss"] for r in results)
    size = results[0][0][perms]["Size"]
    print("  %-9s %-4s %6.0f / %6d" % (names.get(perms, perms), perms, rss, size))
total = statistics.median(sum(m["Rss"] for m in r[0].values()) for r in results)
print("  total          %6.0f KiB" % total)
print("page faults of the run: %.0f minor, %.0f major"
      % (statistics.median(r[1] for r in results), statistics.median(r[2] for r in results)))
PY
