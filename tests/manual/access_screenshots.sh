#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots of the keyboard's focus frame and of the placement at
# scale 2, under Xvfb (1024 x 768) with the openbox window manager:
#   focus-month.png      the focus frame on the month button "I." (Tab from the date)
#   focus-dech.png       the focus frame on a button of the page "Dech"
#   scale2-window.png    the whole screen at QT_SCALE_FACTOR=2: the main window
#                        at its top-left corner, scrolled down to Konec and Nyní
#   scale2-now.png       the same with Nyní open, scrolled down to its choices
#
# Usage: tests/manual/access_screenshots.sh [ombrava program] [output folder]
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

# Starts the program with the given extra environment; its window: $wid.
start() {
  env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" OMBRAVA_HOME="$OMBRAVA_HOME" OMBRAVA_DRIVE_C="$OMBRAVA_DRIVE_C" \
    PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 "$@" "$program" \
    >>"$XS_WORK/app.log" 2>&1 &
  pid=$!
  xs_track $pid
  wid=$(xs_window '^Ombrava$' 30)
  [[ -n $wid ]] || { echo "no window" >&2; cat "$XS_WORK/app.log" >&2; exit 1; }
  sleep 1
  xdotool windowactivate --sync "$wid"
  sleep 0.5
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

start
# The date field has the focus at start: Tab to the year, the two boxes, "I.".
xdotool key Tab Tab Tab Tab
sleep 0.5
import -window "$wid" "$out/focus-month.png"
# The page "Dech": Tab from its first control round to "10x10x10".
xdotool key alt+d
sleep 0.5
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
sleep 0.5
import -window "$wid" "$out/focus-dech.png"
stop

start QT_SCALE_FACTOR=2
# The wheel scrolls the content down to Konec and Nyní.
xdotool mousemove --window "$wid" 300 200 click 5 click 5 click 5 click 5 click 5
sleep 0.5
import -window root "$out/scale2-window.png"
xdotool key alt+n
now=$(xs_window '^Nyní' 30)
[[ -n $now ]] || { echo "no Nyní" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$now"
xdotool mousemove --window "$now" 200 200 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5
sleep 0.5
import -window root "$out/scale2-now.png"
stop
echo "written: $out/focus-month.png $out/focus-dech.png $out/scale2-window.png $out/scale2-now.png"
