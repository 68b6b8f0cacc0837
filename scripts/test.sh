#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Ombrava and runs every check: the format and licence checks, the tests in the
# default and the asan preset, clang-tidy, and each fuzz target for 15 s; then
# the Windows build and its tests under Wine (scripts/windows.sh test: the
# cross Qt from its cache, built into it when missing).
# Compiler warnings are errors in the default and the fuzz build.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash scripts/install-deps.sh test
echo "=== format ==="
bash scripts/lint.sh format
echo "=== licences ==="
bash scripts/lint.sh reuse
for preset in default asan; do
  echo "=== $preset ==="
  werror=OFF
  [[ "$preset" == default ]] && werror=ON
  cmake --preset "$preset" -DOMBRAVA_WERROR=$werror >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  if [[ "$preset" == default ]]; then
    echo "=== clang-tidy ==="
    bash scripts/lint.sh tidy
    echo "=== statics ==="
    bash scripts/lint.sh statics
  fi
done
echo "=== fuzz ==="
cmake --preset fuzz -DOMBRAVA_WERROR=ON >/dev/null
cmake --build --preset fuzz
bash scripts/fuzz.sh 15
echo "=== windows ==="
bash scripts/windows.sh test
