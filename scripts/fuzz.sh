#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the fuzz targets built by the fuzz preset, each for a while.
#   fuzz.sh [seconds] [target...]     default: 15 s each, every target
# Seeds come from fuzz/corpus/<name>/ and are never changed; what a run finds
# is kept in build/fuzz/corpus/<name>/ for the next run, a failing input in
# build/fuzz/artifacts/. A failure of any target makes the script fail.
# The longer run: bash scripts/fuzz.sh 600
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-15}"
shift || true
bin="$repo/build/fuzz/fuzz"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in "$repo"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
scratch="$repo/build/fuzz/tmp"
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch="$(mktemp -d /dev/shm/ombrava-fuzz.XXXXXX)"
  trap 'rm -rf "$scratch"' EXIT
fi
failed=()
for name in "${targets[@]}"; do
  exe="$bin/fuzz_$name"
  if [[ ! -x "$exe" ]]; then
    echo "fuzz: $exe is missing (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 2
  fi
  work="$repo/build/fuzz/corpus/$name"
  artifacts="$repo/build/fuzz/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  log="$repo/build/fuzz/$name.log"
  # The targets' scratch folders go below here (in memory when possible: the
  # file targets write a file or two on every run), removed after each run.
  export TMPDIR="$scratch/$name"
  rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
  printf '%-16s %4s s ... ' "$name" "$seconds"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$work" "$repo/fuzz/corpus/$name" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "ok, ${runs:-?} runs, corpus $(find "$work" -type f | wc -l) inputs"
  else
    echo "FAILED (log: $log)"
    grep -E "ERROR|check failed|runtime error|Test unit written" "$log" | head -5 || true
    failed+=("$name")
  fi
  rm -rf "$TMPDIR"
done
if ((${#failed[@]})); then
  echo "fuzz: failing targets: ${failed[*]}" >&2
  exit 1
fi
