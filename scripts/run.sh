#!/usr/bin/env bash
# Builds Ombrava and starts it in a working folder holding the sample data.
#   OMBRAVA_HOME     working folder (default: ~/Ombrava)
#   OMBRAVA_DRIVE_C  folder that stands for drive C: (default: ~/.local/share/ombrava/drive_c)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$repo/scripts/install-deps.sh" run
cmake --preset default -S "$repo" >/dev/null
cmake --build "$repo/build/default" --target ombrava

work="${OMBRAVA_HOME:-$HOME/Ombrava}"
mkdir -p "$work"
for f in "$repo"/data/*.bmp "$repo/data/s.dat"; do
  [[ -e "$work/$(basename "$f")" ]] || cp "$f" "$work/"
done

drive_c="${OMBRAVA_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/ombrava/drive_c}"
mkdir -p "$drive_c/dech"
[[ -e "$drive_c/dech/s.dat" ]] || cp "$repo/data/s.dat" "$drive_c/dech/s.dat"

cd "$work"
exec "$repo/build/default/src/ombrava"
