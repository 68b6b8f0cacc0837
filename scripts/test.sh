#!/usr/bin/env bash
# Builds Ombrava and runs every test, in the default and the asan preset.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash scripts/install-deps.sh test
for preset in default asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" -DOMBRAVA_WERROR=ON >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
