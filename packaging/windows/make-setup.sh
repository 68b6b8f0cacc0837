#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Windows setup (run by the setup target of the windows build):
#   make-setup.sh <build> <source> <version> <setup.exe> <objdump> <makensis>
#                 <Qt plugins> <folders and files of the DLLs...>
# The tree it packs: bin/ (the programs, the practice log's module, the DLLs
# they need and nothing more, the windows and offscreen platform plugins, Qt
# SQL's SQLite driver with SQLite linked in), share/ombrava/ (the sample
# data, zone tables, city list, fonts),
# licence.txt; Qt's Czech texts in bin/translations.
set -euo pipefail

build=$1 source=$2 version=$3 setup=$4 objdump=$5 makensis=$6 plugins=$7
shift 7
dll_places=()
for place in "$@"; do
  [[ -d $place ]] && dll_places+=("$place") || dll_places+=("$(dirname "$place")")
done

stage=$build/setup-root
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
mkdir -p "$stage/bin/platforms"
cp "$plugins/platforms/qwindows.dll" "$plugins/platforms/qoffscreen.dll" "$stage/bin/platforms/"
mkdir -p "$stage/bin/sqldrivers"
cp "$plugins/sqldrivers/qsqlite.dll" "$stage/bin/sqldrivers/"

# The DLLs a file names that are not the system's, found in the Qt and
# MinGW folders, until every one brought in has its own.
declare -A copied=()
needs() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
  local place
  for place in "${dll_places[@]}"; do
    local hit
    hit=$(find "$place" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    [[ -n $hit ]] && { printf '%s\n' "$hit"; return 0; }
  done
  return 1
}
queue=()
while IFS= read -r -d '' f; do queue+=("$f"); done < <(find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0)
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while IFS= read -r name; do
    key=${name,,}
    [[ -n ${copied[$key]:-} || -e $stage/bin/$name ]] && continue
    if dll=$(find_dll "$name"); then
      cp "$dll" "$stage/bin/"
      copied[$key]=1
      queue+=("$stage/bin/$(basename "$dll")")
    fi
  done < <(needs "$file" | tr -d '\r')
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/bin/*.exe "$stage"/bin/*.dll "$stage"/bin/platforms/*.dll \
  "$stage"/bin/sqldrivers/*.dll

# Qt's Czech texts of its dialogs (Debian's qt6-translations-l10n), where
# the installed Qt looks for them: bin/translations.
mkdir -p "$stage/bin/translations"
cp /usr/share/qt6/translations/qtbase_cs.qm "$stage/bin/translations/"

cp "$source/LICENSES/GPL-3.0-or-later.txt" "$stage/licence.txt"
"$makensis" -V2 -NOCD "-DVERSION=$version" "-DROOT=$stage" "-DOUTFILE=$setup" "$source/packaging/windows/ombrava.nsi"
ls -l "$setup"
