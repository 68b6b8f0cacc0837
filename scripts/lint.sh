#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The format and lint checks of the test command:
#   - clang-format: src/, tools/, tests/, fuzz/ and bench/ are formatted as
#     .clang-format says (fix with: clang-format -i <file>);
#   - clang-tidy: no finding in src/ and tools/ with .clang-tidy, on the
#     compile commands of the default build (build it first);
#   - reuse lint: every file says its copyright and licence (an SPDX header,
#     or .reuse/dep5 for files that cannot carry one). Give a new file its
#     header with: reuse annotate --copyright "Ombrava maintainers"
#     --year 2024-2026 --license GPL-3.0-or-later <file>
#   - statics: no mutable object at namespace scope or static inside a
#     function in src/ and tools/ but those that scripts/statics-allowed.txt
#     names with their owner (scripts/check-statics.py, clang-query on the
#     compile commands of the default build), and the walls between the
#     libraries: no cycle, no include of a library not linked
#     (scripts/check-layers.py, on src/CMakeLists.txt and the sources)
#   lint.sh [format|tidy|reuse|statics]    default: all four
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
what="${1:-all}"

if [[ "$what" == all || "$what" == format ]]; then
  mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
                                         'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'bench/*.h')
  echo "clang-format: ${#sources[@]} files"
  clang-format --dry-run --Werror "${sources[@]}"
fi

if [[ "$what" == all || "$what" == reuse ]]; then
  echo "reuse lint"
  mkdir -p "$repo/build"
  reuse lint >"$repo/build/reuse.log" 2>&1 || { cat "$repo/build/reuse.log"; exit 1; }
  tail -n 2 "$repo/build/reuse.log"
fi

if [[ "$what" == all || "$what" == tidy ]]; then
  db="$repo/build/default"
  if [[ ! -f "$db/compile_commands.json" ]]; then
    echo "lint: $db/compile_commands.json is missing (cmake --preset default && cmake --build --preset default)" >&2
    exit 2
  fi
  # The units this build compiles: the Windows build's own files are not its.
  mapfile -t units < <(git ls-files -- 'src/*.cpp' 'tools/*.cpp' | grep -v -E '(Windows)\.cpp$')
  echo "clang-tidy: ${#units[@]} files"
  # Findings are errors (.clang-tidy: WarningsAsErrors), so any makes this fail.
  log="$db/clang-tidy.log"
  status=0
  run-clang-tidy -p "$db" -quiet -j "$(nproc)" "${units[@]/#/$repo/}" >"$log" 2>&1 || status=$?
  grep -v -E '^(clang-tidy-[0-9]+ |[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter)' "$log" || true
  if ((status != 0)); then
    echo "clang-tidy: findings above (full log: $log)" >&2
    exit "$status"
  fi
fi

if [[ "$what" == all || "$what" == statics ]]; then
  python3 "$repo/scripts/check-statics.py" "$repo/build/default"
  python3 "$repo/scripts/check-layers.py"
fi
