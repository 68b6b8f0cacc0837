#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The same bytes on Linux and on Windows: test_year_reference plays the same
# script in the Linux build and in the Windows build under Wine (the twelve
# month runs of two years with their summer-time days, t.txt and t1.txt
# after each, every day's analysis with t.txt, t1.txt and t2.txt, a second
# t2.txt, and Enter pressed twice on 14.12.2024 with the day file it makes),
# each keeping a copy of every file it wrote; the two sets must be equal,
# file for file and byte for byte.
#   same_bytes.sh <Linux build folder> <Windows build folder> <Wine wrapper>
set -euo pipefail
linux=$1 windows=$2 wine=$3

if [[ ! -x $linux/tests/test_year_reference ]]; then
  echo "SKIP: no Linux build in $linux to compare with (cmake --build --preset default)"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
OMBRAVA_YEAR_KEEP=$out/linux QT_QPA_PLATFORM=offscreen "$linux/tests/test_year_reference" >"$out/linux.log" 2>&1 ||
  { cat "$out/linux.log"; echo "the Linux run failed"; exit 1; }
OMBRAVA_YEAR_KEEP=Z:$out/windows "$wine" "$windows/tests/test_year_reference.exe" >"$out/windows.log" 2>&1 ||
  { cat "$out/windows.log"; echo "the Windows run failed"; exit 1; }
files=$(find "$out/linux" -type f | wc -l)
if ((files == 0)); then
  echo "the Linux run kept no files"
  exit 1
fi
diff -r "$out/linux" "$out/windows"
echo "$files files, equal byte for byte"
