#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the Windows program under Wine against a bare Qt Widgets
# window of the same size built with the same cross Qt (bench/bare_window.cpp,
# the windows build's bare_window.exe), as bench/startup.sh measures them on
# Linux: the wall time from the start of `wine` to its end, which both reach
# right after the first paint (the program with OMBRAVA_QUIT_AFTER_START=1).
# The setup is installed silently into a fresh Wine prefix in a scratch
# folder (xs_wine_install of scripts/xsession.sh, with Windows' dialog font)
# and the bare window put beside the installed program, so that both
# load the same DLLs and plugins; Wine's own server runs throughout, and
# openbox. Prints
# the medians and their ratio (Wine's absolute times mean little).
#
# Usage: bench/startup_wine.sh <setup.exe> <bare_window.exe> [pairs, default 15]
#   (cmake --build --preset windows --target setup bare_window)
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

[ $# -ge 2 ] || { echo "usage: $0 <setup.exe> <bare_window.exe> [pairs]" >&2; exit 2; }
setup=$(realpath "$1")
bare=$(realpath "$2")
pairs=${3:-15}
xs_need bench python3
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK

xs_wine_install "$setup"
bin="$XS_INSTALLED/bin"
cp "$bare" "$bin/bare_window.exe"
# Wine's server kept running between the runs, as Windows' own would be.
wineserver -p
# A window manager, as Windows always has: without one Wine waits 2 s for
# each window it hides or closes to be withdrawn.
xs_wm
mkdir -p "$work/run"

python3 - "$pairs" "$work/run" <<'PY'
import os, statistics, subprocess, sys, time
pairs, cwd = int(sys.argv[1]), sys.argv[2]
env = dict(os.environ, OMBRAVA_QUIT_AFTER_START="1")
programs = {"program": r"C:\Program Files\Ombrava\bin\ombrava.exe",
            "bare": r"C:\Program Files\Ombrava\bin\bare_window.exe"}

def run(name):
    start = time.perf_counter()
    status = subprocess.run(["wine", programs[name]], env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, timeout=120).returncode
    took = time.perf_counter() - start
    if status != 0:
        sys.exit("%s ended with status %d" % (programs[name], status))
    return took * 1000

# The first runs prepare the working folder and Wine's caches; not counted.
run("program")
run("bare")
times = {"program": [], "bare": []}
for _ in range(pairs):
    for name in ("program", "bare"):
        times[name].append(run(name))
t = {k: statistics.median(v) for k, v in times.items()}
print("under Wine, median of %d pairs: window %.0f ms (%.0f-%.0f); bare window %.0f ms (%.0f-%.0f)"
      % (pairs, t["program"], min(times["program"]), max(times["program"]),
         t["bare"], min(times["bare"]), max(times["bare"])))
print("ratio: time %.2fx" % (t["program"] / t["bare"]))
PY
