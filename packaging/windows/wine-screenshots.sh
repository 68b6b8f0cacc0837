#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program as its users get it: the setup installed silently
# (/S) into a fresh Wine prefix in a scratch folder, the installed program
# started from C:\Program Files\Ombrava under Xvfb with openbox, and its
# screenshots taken into docs/screenshots/windows/:
#   tatvy.png          the "Tatvy" page at start (the sample almanac)
#   dech.png           the "Dech" page
#   now.png            the Nyní window
#   place-brno.png     Místo after typing "Brno"
#   tatvy-brno.png     the page after "Použít": Brno's almanac
#   table.png          the table window (a double click on the green frame)
#   month-pdf.png      page 1 of March 2027 made by the installed
#                      ombrava.exe --tables --pdf (pdftoppm)
# On the way it checks what the setup installed, that "Použít" wrote the
# almanac to both copies (C:\dech\s.dat and the working folder's s.dat),
# each old one kept as s.dat.bak, and lists them; that the PDF's text has
# "Akaša" and "Venuše" (pdftotext) and its fonts are embedded (pdffonts);
# and that "Konec" ends the program.
#
# Usage: packaging/windows/wine-screenshots.sh [setup.exe] [output folder]
#   (default: build/windows/Ombrava-1.0-setup.exe, docs/screenshots/windows)
# Needs: scripts/windows.sh (Wine, the setup), install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

. "$repo/scripts/xsession.sh"
setup=$(realpath "${1:-$repo/build/windows/Ombrava-1.0-setup.exe}")
out=$(realpath -m "${2:-$repo/docs/screenshots/windows}")
[[ -f $setup ]] || { echo "no setup at $setup (bash scripts/windows.sh)" >&2; exit 2; }
xs_need screenshots wine wineserver pdftotext pdffonts pdftoppm
xs_inside || bash "$repo/scripts/install-deps.sh" screenshots
XS_PROFILE=screenshots xs_in_xvfb 1024x768 bash "${BASH_SOURCE[0]}" "$@"
mkdir -p "$out"
xs_scratch
scratch=$XS_WORK
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A Wine prefix of its own with the setup installed, ended with the script.
xs_wine_install "$setup"
installed=$XS_INSTALLED
for file in bin/ombrava.exe bin/ombrava-almanac.exe bin/platforms/qwindows.dll bin/Qt6PrintSupport.dll \
  share/ombrava/s.dat uninstall.exe licence.txt; do
  [[ -f $installed/$file ]] || fail "the setup did not install $file"
done
[[ -n $(find "$WINEPREFIX/drive_c/ProgramData" -name 'Ombrava.lnk' -print -quit) ]] || fail "no Start-menu entry"
echo "installed: $(find "$installed" -type f | wc -l) files, $(du -sm "$installed" | cut -f1) MB"
program='C:\Program Files\Ombrava\bin\ombrava.exe'
profile="$WINEPREFIX/drive_c/users/$(id -un)"

xs_wm
wine "$program" >"$scratch/app.log" 2>&1 &
app=$!
xs_track "$app"
wid=$(xs_window '^Ombrava$' 60)
[[ -n $wid ]] || fail "no window: $(cat "$scratch/app.log")"
xdotool windowmove --sync "$wid" 40 40
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
sleep 1.5
# Small files: no metadata, the strongest compression.
shrink() { mogrify -strip -define png:compression-level=9 "$@"; }
shot() {
  import -window "$1" -frame "$out/$2"
  shrink "$out/$2"
}
shot "$wid" tatvy.png
xdotool key alt+d
sleep 1.5
shot "$wid" dech.png
xdotool key alt+t
sleep 0.5

xdotool key alt+n
now=$(xs_window '^Nyní – Ombrava$' 30)
[[ -n $now ]] || fail "no Nyní window"
xdotool windowmove --sync "$now" 40 20
xdotool windowactivate --sync "$now" >/dev/null 2>&1 || true
sleep 1.5
shot "$now" now.png
xdotool windowactivate --sync "$now" key Escape
xs_window_gone '^Nyní – Ombrava$' || fail "Esc did not close Nyní"

# The place line: notebook (2, 5) + group box (3, 6) + (8, 308), 154 x 19.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xdotool mousemove --window "$wid" 60 328 click 1
place=$(xs_window '^Místo$' 30)
[[ -n $place ]] || fail "no Místo dialog"
xdotool windowmove --sync "$place" 40 20
xdotool windowactivate --sync "$place" >/dev/null 2>&1 || true
sleep 1
xdotool type --delay 120 "Brno"
sleep 1.5
shot "$place" place-brno.png
xdotool key alt+p
xs_window_gone '^Místo$' 10 || fail "\"Použít\" did not close Místo"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
sleep 1.5
shot "$wid" tatvy-brno.png

# Both copies of the almanac are Brno's now, each old one kept as s.dat.bak.
dech="$WINEPREFIX/drive_c/dech"
home="$profile/Ombrava"
for folder in "$dech" "$home"; do
  [[ -f $folder/s.dat && -f $folder/s.dat.bak ]] || fail "no s.dat and s.dat.bak in $folder"
  ! cmp -s "$folder/s.dat" "$folder/s.dat.bak" || fail "$folder/s.dat was not replaced"
  cmp -s "$folder/s.dat.bak" "$installed/share/ombrava/s.dat" || fail "$folder/s.dat.bak is not the old almanac"
done
cmp -s "$dech/s.dat" "$home/s.dat" || fail "the two copies of the almanac differ"
echo "the almanac's copies after \"Použít\" (C:\\dech, %USERPROFILE%\\Ombrava):"
ls -l --time-style=+%H:%M:%S "$dech"/s.dat* "$home"/s.dat* | sed "s|$WINEPREFIX/drive_c|C:|"

# A double click on the green frame of the "Tatvy" group box, left of the
# black panel: notebook (2, 5) + group box (3, 6) + (8, 150).
xdotool mousemove --window "$wid" 13 161 click --repeat 2 --delay 80 1
table=$(xs_window '^Celodenní tabulka' 30)
[[ -n $table ]] || fail "no table window"
xdotool windowmove --sync "$table" 20 20
sleep 1.5
shot "$table" table.png
xdotool windowactivate --sync "$table" key Escape
xs_window_gone '^Celodenní tabulka' || fail "Esc did not close the table window"

# "Konec": window (177, 368), 89 x 25.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xdotool mousemove --window "$wid" 221 380 click 1
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$app" 2>/dev/null || fail "\"Konec\" did not end the program"
wait "$app" || fail "the program did not end cleanly: $(cat "$scratch/app.log")"
app=

# Page 1 of a month's PDF, made by the installed program without a window.
wine "$program" --tables --year 2027 --month 3 --pdf 'C:\brezen.pdf' >>"$scratch/app.log" 2>&1 ||
  fail "--tables failed: $(cat "$scratch/app.log")"
wineserver -w
pdf="$WINEPREFIX/drive_c/brezen.pdf"
[[ -s $pdf ]] || fail "no PDF: $(cat "$scratch/app.log")"
! grep -q 'Unhandled' "$scratch/app.log" || fail "the program crashed: $(cat "$scratch/app.log")"
text=$(pdftotext -f 1 -l 1 "$pdf" -)
for word in Akaša Venuše; do
  grep -q "$word" <<<"$text" || fail "page 1 of the PDF has no \"$word\""
done
fonts=$(pdffonts "$pdf" | tail -n +3)
[[ -n $fonts ]] || fail "the PDF names no fonts"
! awk '$(NF-4) != "yes"' <<<"$fonts" | grep -q . || fail "a font of the PDF is not embedded: $fonts"
echo "the PDF's fonts (pdffonts):"
pdffonts "$pdf"
pdftoppm -r 70 -f 1 -l 1 -png -singlefile "$pdf" "$out/month-pdf"
shrink "$out/month-pdf.png"

grep -v '^$' "$scratch/app.log" >&2 || true
echo "Screenshots in $out: tatvy.png dech.png now.png place-brno.png tatvy-brno.png table.png month-pdf.png"
