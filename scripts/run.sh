#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Ombrava and starts it. The program itself prepares its working folder
# with the sample data and the almanac at c:\dech\s.dat on every start,
# replacing nothing that is there, and works in that folder:
#   OMBRAVA_HOME     working folder (default: ~/Ombrava)
#   OMBRAVA_DRIVE_C  folder that stands for drive C: (default: ~/.local/share/ombrava/drive_c)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$repo/scripts/install-deps.sh" run
cmake --preset default -S "$repo" >/dev/null
cmake --build "$repo/build/default" --target ombrava
exec "$repo/build/default/src/ombrava"
