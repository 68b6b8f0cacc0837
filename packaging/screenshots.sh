#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the desktop screenshots under Xvfb with the openbox window manager, so
# that the title bars show the window icon:
#   docs/screenshots/window-icon.png  the main window with its icon
#   docs/screenshots/table-changes.png  the table window that a double click
#                                     on the green frame opens: the change rows
#   docs/screenshots/table-minutes.png  the same on "Každá minuta"
#   docs/screenshots/print-preview.png  its "Náhled…"
#   docs/screenshots/editor-utf8.png    "Otevřít v editoru": mousepad on the
#                                     table's UTF-8 copy
#   docs/screenshots/month-pdf.png    page 1 of March 2026 made by
#                                     ombrava --tables --pdf (pdftoppm)
#   docs/screenshots/viewer.png       the table viewer over the window: with
#                                     "Vždy otevřít v editoru" ticked, a double
#                                     click hands the copy to xdg-open, and
#                                     when that finds no program (a stand-in on
#                                     PATH that exits 3, as xdg-open does) the
#                                     program shows the table itself
# and checks on the way that the window carries _NET_WM_ICON, that Esc closes
# the table window and the viewer and that "Konec" ends the program.
#
# Usage: packaging/screenshots.sh [ombrava program] [output folder]
#   (default: build/default/src/ombrava, docs/screenshots)
# Installs what it needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

. "$repo/scripts/xsession.sh"
xs_inside || bash "$repo/scripts/install-deps.sh" screenshots
xs_shots_args "$@"
XS_PROFILE=screenshots xs_in_xvfb 1024x768 bash "${BASH_SOURCE[0]}" "$@"
xs_scratch
scratch=$XS_WORK
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
xs_wm

# An empty HOME, and a PATH whose xdg-open finds no program for text files,
# or opens mousepad while the file "$scratch/mousepad" exists.
mkdir -p "$scratch/home" "$scratch/bin"
printf '#!/bin/sh\nif [ -e "%s/mousepad" ]; then exec /usr/bin/mousepad "$1"; fi\n' "$scratch" >"$scratch/bin/xdg-open"
printf 'echo "xdg-open: no method available for opening \x27$1\x27" >&2\nexit 3\n' >>"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
env -i HOME="$scratch/home" PATH="$scratch/bin" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 "$program" >"$scratch/app.log" 2>&1 &
app=$!
xs_track "$app"
wid=$(xs_window '^Ombrava$' 30)
[[ -n $wid ]] || fail "no window"
sleep 1
icon=$(xprop -id "$wid" _NET_WM_ICON)
[[ $icon == *"Icon (16 x 16)"* ]] || fail "the window has no 16 x 16 _NET_WM_ICON"
echo "_NET_WM_ICON sizes: $(grep -o 'Icon ([0-9]* x [0-9]*)' <<<"$icon" | tr '\n' ' ')"
import -window root -crop 620x500+120+40 +repage "$out/window-icon.png"

# A double click on the green frame of the "Tatvy" group box, left of the
# black panel: notebook (2, 5) + group box (3, 6) + (8, 150).
xdotool mousemove --window "$wid" 13 161 click --repeat 2 --delay 80 1
table=$(timeout 30 xdotool search --sync --onlyvisible --name '^Celodenní tabulka' | head -1)
[[ -n $table ]] || fail "no table window"
xdotool windowmove --sync "$table" 40 20
sleep 1
import -window "$table" "$out/table-changes.png"
xdotool windowactivate --sync "$table" key alt+k
sleep 1
import -window "$table" "$out/table-minutes.png"

xdotool windowactivate --sync "$table" key alt+n
preview=$(timeout 30 xdotool search --sync --onlyvisible --name '^Náhled tisku' | head -1)
[[ -n $preview ]] || fail "no print preview"
xdotool windowsize --sync "$preview" 900 700 windowmove --sync "$preview" 60 30
sleep 2
import -window root -crop 960x740+30+10 +repage "$out/print-preview.png"
xdotool windowactivate --sync "$preview" key Escape
xs_window_gone '^Náhled tisku' || fail "Esc did not close the print preview"

touch "$scratch/mousepad"
xdotool windowactivate --sync "$table" key alt+e
editor=$(timeout 30 xdotool search --sync --onlyvisible --name 'minuty' | head -1)
[[ -n $editor ]] || fail "mousepad did not open the UTF-8 copy"
xdotool windowsize --sync "$editor" 700 600 windowmove --sync "$editor" 200 60
sleep 2
import -window root -crop 760x680+170+30 +repage "$out/editor-utf8.png"
xdotool windowactivate --sync "$editor" key ctrl+q
xs_window_gone 'minuty' || fail "mousepad did not end"
rm "$scratch/mousepad"

# "Vždy otevřít v editoru", then Esc: the next double click takes the editor's way.
xdotool windowactivate --sync "$table" key alt+v
sleep 0.5
xdotool windowactivate --sync "$table" key Escape
xs_window_gone '^Celodenní tabulka' || fail "Esc did not close the table window"
xdotool mousemove --window "$wid" 13 161 click --repeat 2 --delay 80 1
viewer=$(timeout 30 xdotool search --sync --onlyvisible --name '^t2\.txt$' | head -1)
[[ -n $viewer ]] || fail "no viewer window"
sleep 1
import -window root -crop 760x700+0+20 +repage "$out/viewer.png"

xdotool windowactivate --sync "$viewer" key Escape
xs_window_gone '^t2\.txt$' || fail "Esc did not close the viewer"

# "Konec": window (177, 368), 89 x 25.
xdotool mousemove --window "$wid" 221 380 click 1
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
wait "$app" || fail "the program did not end cleanly: $(cat "$scratch/app.log")"
app=
# Page 1 of a month's PDF, made without a window.
env -i HOME="$scratch/home" PATH="/usr/bin:/bin" LANG=C.UTF-8 "$program" --tables --year 2026 --month 3 \
  --summer 28.3.-24.10. --pdf "$scratch/brezen.pdf" >>"$scratch/app.log" 2>&1 || fail "--tables failed"
pdftoppm -r 70 -f 1 -l 1 -png -singlefile "$scratch/brezen.pdf" "$out/month-pdf"

echo "Screenshots in $out: window-icon.png month-pdf.png table-changes.png table-minutes.png print-preview.png editor-utf8.png viewer.png"
