#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots of the place features under Xvfb with openbox, the
# program's clock fixed with faketime at 15.7.2027 10:00, the zone
# Europe/Prague, a fresh home (the sample almanac, no place chosen):
#   docs/screenshots/tatvy-summer-reminder.png  the place line on 15.7. with
#                                     "Letní čas" unticked: "15.7. platí letní
#                                     čas." and "Zapnout"
#   docs/screenshots/place-search-brno.png  Místo after typing "Brno": the
#                                     highlighted city fills the fields
#   docs/screenshots/tatvy-place-brno.png   the page after "Použít": Brno's
#                                     almanac, summer time from the place
#   docs/screenshots/save-dialog-cs.png     the table window's "Uložit jako…",
#                                     Qt's save dialog in Czech
#
# Usage: packaging/place-screenshots.sh [ombrava program] [output folder]
# Installs what it needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

. "$repo/scripts/xsession.sh"
xs_inside || bash "$repo/scripts/install-deps.sh" screenshots
xs_shots_args "$@"
XS_PROFILE=screenshots xs_in_xvfb 1024x768 bash "${BASH_SOURCE[0]}" "$@"
# Preloaded directly (not through the faketime script), so that $app is the program.
faketime=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')

xs_scratch
scratch=$XS_WORK
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
xs_wm

mkdir -p "$scratch/home"
env -i HOME="$scratch/home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 \
  TZ=Europe/Prague LD_PRELOAD="$faketime" FAKETIME="@2027-07-15 10:00:00" \
  "$program" >"$scratch/app.log" 2>&1 &
app=$!
xs_track "$app"
wid=$(xs_window '^Ombrava$' 30)
[[ -n $wid ]] || fail "no window: $(cat "$scratch/app.log")"
xdotool windowmove --sync "$wid" 40 40
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
sleep 1.5
import -window "$wid" -frame "$out/tatvy-summer-reminder.png"

# The place line: notebook (2, 5) + group box (3, 6) + (8, 308), 154 x 19.
xdotool mousemove --window "$wid" 60 328 click 1
place=$(timeout 30 xdotool search --sync --onlyvisible --name '^Místo$' | head -1)
[[ -n $place ]] || fail "no Místo dialog"
xdotool windowmove --sync "$place" 60 30
sleep 1
xdotool type --delay 120 "Brno"
sleep 1.5
import -window "$place" -frame "$out/place-search-brno.png"
xdotool key alt+p
xs_window_gone '^Místo$' 10 || fail "\"Použít\" did not close Místo"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
sleep 1.5
import -window "$wid" -frame "$out/tatvy-place-brno.png"

# A double click on the green frame of the "Tatvy" group box, left of the
# black panel, opens the table window; "Uložit jako…" its save dialog.
xdotool mousemove --window "$wid" 13 161 click --repeat 2 --delay 80 1
table=$(timeout 30 xdotool search --sync --onlyvisible --name '^Celodenní tabulka' | head -1)
[[ -n $table ]] || fail "no table window"
xdotool windowmove --sync "$table" 20 20
sleep 1
xdotool windowactivate --sync "$table" key alt+u
save=$(timeout 30 xdotool search --sync --onlyvisible --name '^Uložit tabulku$' | head -1)
[[ -n $save ]] || fail "no save dialog"
xdotool windowmove --sync "$save" 120 80
sleep 1.5
import -window "$save" -frame "$out/save-dialog-cs.png"
xdotool windowactivate --sync "$save" key Escape
sleep 0.5
kill "$app"
wait "$app" 2>/dev/null || true
app=
grep -v '^$' "$scratch/app.log" >&2 || true
echo "Screenshots in $out: tatvy-summer-reminder.png place-search-brno.png tatvy-place-brno.png save-dialog-cs.png"
