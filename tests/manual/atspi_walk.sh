#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Walks the real accessibility bus as a screen reader does: the program under
# Xvfb with openbox, on a private session bus with the AT-SPI bus, accessible
# from its start (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); tests/manual/atspi_walk.py
# prints the main window's tree on the page "Dech" with an exercise running,
# then Nyní's.
#
# Usage: tests/manual/atspi_walk.sh [ombrava program] [output file]
#   (default: build/default/src/ombrava, build/atspi-walk.txt)
# Needs: bash scripts/install-deps.sh screenshots (python3-pyatspi, at-spi2-core).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath "${1:-$repo/build/default/src/ombrava}")"
output="$(realpath -m "${2:-$repo/build/atspi-walk.txt}")"

. "$repo/scripts/xsession.sh"
XS_PROFILE=screenshots xs_in_xvfb 1024x768 bash "${BASH_SOURCE[0]}" "$@"
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${OMBRAVA_OWN_BUS:-}" ]]; then
  exec env OMBRAVA_OWN_BUS=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
xs_scratch
xs_wm
xs_home

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$XS_WORK/atspi.log" 2>&1 &
xs_track $!
sleep 1
env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" OMBRAVA_HOME="$OMBRAVA_HOME" OMBRAVA_DRIVE_C="$OMBRAVA_DRIVE_C" \
  DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LANG=C.UTF-8 "$program" >"$XS_WORK/app.log" 2>&1 &
xs_track $!
wid=$(xs_window '^Ombrava$' 30)
[[ -n $wid ]] || { echo "no window" >&2; exit 1; }
sleep 1
# The page "Dech", the rhythm 8x8x8 chosen and started: a phase, a stopwatch, a gauge.
xdotool windowactivate --sync "$wid" key alt+d
sleep 0.5
xdotool mousemove --window "$wid" 75 251 click 1
sleep 0.3
xdotool key alt+s
sleep 3.5
{
  echo "== Ombrava, page Dech, an exercise running =="
  /usr/bin/python3 "$repo/tests/manual/atspi_walk.py" Ombrava
  xdotool key alt+n
  now=$(xs_window '^Nyní' 30)
  [[ -n $now ]] || { echo "no Nyní" >&2; exit 1; }
  sleep 1
  echo "== Nyní =="
  /usr/bin/python3 "$repo/tests/manual/atspi_walk.py" "Nyní"
} >"$output"
echo "written: $output"
