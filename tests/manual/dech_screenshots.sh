#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots of the breathing page's companion under Xvfb with the
# openbox window manager:
#   dech-chosen.png           the own rhythm 4x4x4x4 chosen (pressed) before Start
#   dech-rhythm-refused.png   the own-rhythm dialog refusing an inhale of 0 s
#   dech-hold-after.png       the phase "Zádrž po výdechu" in the status panel
#   dech-summary.png          the summary after a 1-minute session
#
# Usage: tests/manual/dech_screenshots.sh [ombrava program] [output folder]
#   (default: build/default/src/ombrava, docs/screenshots)
# Needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

. "$repo/scripts/xsession.sh"
xs_shots_args "$@"
XS_PROFILE=screenshots xs_in_xvfb 1024x768 bash "${BASH_SOURCE[0]}" "$@"
xs_scratch
xs_wm
xs_home

cat >"$XDG_CONFIG_HOME/Ombrava/Ombrava.ini" <<EOT
[dech]
zvuk=false
delka=1
rytmus=5
vlastni_nadech=4
vlastni_zadrz=4
vlastni_vydech=4
vlastni_zadrz_po_vydechu=4
EOT
env -i HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" OMBRAVA_HOME="$OMBRAVA_HOME" OMBRAVA_DRIVE_C="$OMBRAVA_DRIVE_C" \
  PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 "$program" >"$XS_WORK/app.log" 2>&1 &
xs_track $!
wid=$(xs_window '^Ombrava$' 30)
[[ -n $wid ]] || { echo "no window" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$wid" key alt+d
sleep 1
shot() { import -window "$1" "$out/$2"; }
shot "$wid" dech-chosen.png

# The "..." button of the own rhythm: notebook (2, 5) + group box (11, 6) + (396, 38).
xdotool mousemove --window "$wid" 421 61 click 1
dialog=$(xs_window '^Vlastní rytmus$' 30)
[[ -n $dialog ]] || { echo "no dialog" >&2; exit 1; }
sleep 0.5
xdotool type 0
xdotool key Return
sleep 0.5
import -window root -crop 700x560+0+0 +repage "$out/dech-rhythm-refused.png"
xdotool key Escape
sleep 0.5

xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key alt+s
sleep 13.5
shot "$wid" dech-hold-after.png
sleep 52
shot "$wid" dech-summary.png
