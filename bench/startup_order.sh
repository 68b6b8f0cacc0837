#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes src/startup-order.txt, the list of the code sections that run at
# start, which the window's link places first (OMBRAVA_STARTUP_ORDER in
# CMakeLists.txt): runs the built program once under callgrind until its
# first show (OMBRAVA_QUIT_AFTER_START=1), takes the functions of the
# program's own binary that ran, and names the section of each as the
# build's object files have it (-ffunction-sections: .text.<mangled name>,
# .text.startup.<name>, ...), sorted, so that a run with the same start-up
# gives the same file. Runs under a private Xvfb in a scratch home, after a
# normal start has prepared the working folder. Rebuild afterwards; a run
# after changes to what the start-up does keeps the layout good.
#
# Usage: bench/startup_order.sh [build folder, default build/default] [output file]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/xsession.sh"

build=$(realpath "${1:-$repo/build/default}")
output=$(realpath -m "${2:-$repo/src/startup-order.txt}")
program=$build/src/ombrava
[ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
xs_need bench valgrind objdump
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK
xs_home

cd "$work"
OMBRAVA_QUIT_AFTER_START=1 "$program" >/dev/null 2>&1
OMBRAVA_QUIT_AFTER_START=1 valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --compress-pos=no --callgrind-out-file="$work/callgrind.out" "$program" \
    >"$work/valgrind.txt" 2>&1 || { cat "$work/valgrind.txt" >&2; exit 1; }

# The sections of the functions of the program's objects: the libraries of
# the layers and the objects linked into the window alone.
find "$build/src" "$build/packaging" \( -name '*.a' -o -name '*.o' \) -print |
    sort | xargs objdump -t >"$work/symbols.txt"

python3 - "$program" "$work/callgrind.out" "$work/symbols.txt" "$output" <<'PY'
import re, sys
program, profile, symbols, output = sys.argv[1:5]

ran = set()
current = None
with open(profile) as lines:
    for line in lines:
        if line.startswith("ob="):
            current = line[3:].strip()
        elif line.startswith("fn=") and current == program:
            ran.add(line[3:].strip())

# objdump -t: address, flags, section, size, name; "F" marks a function.
symbol = re.compile(r"^[0-9a-f]+ (.{7}) (\.text\S*)\t[0-9a-f]+ (?:\.hidden )?(\S+)$")
sections = {}
with open(symbols) as lines:
    for line in lines:
        m = symbol.match(line.rstrip("\n"))
        if m and "F" in m.group(1):
            sections.setdefault(m.group(3), set()).add(m.group(2))

wanted = sorted({s for name in ran for s in sections.get(name, ()) if s != ".text"})
if not wanted:
    sys.exit("none of the %d functions of %s that ran has a section of its own:"
             " was it built with OMBRAVA_STARTUP_ORDER on?" % (len(ran), program))
with open(output, "w") as out:
    out.write("# The code sections that run at start, placed first in the program's\n"
              "# code so that the rest of it is never read in. Written by\n"
              "# bench/startup_order.sh; run it again after changes to the start-up.\n")
    out.write("".join(s + "\n" for s in wanted))
    # Everything else after them, in gold's own grouping of the code that
    # the compiler marked: the listed code then starts right after the
    # program linkage table, which the start-up also runs.
    out.write("# The rest of the code.\n"
              ".text\n.text.unlikely.*\n.text.exit.*\n.text.startup.*\n.text.hot.*\n.text.*\n")
print("%d of the %d functions that ran have a section of their own: %s"
      % (len(wanted), len(ran), output))
PY
