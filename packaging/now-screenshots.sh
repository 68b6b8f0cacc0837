#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots of the Nyní window and its tray icon under Xvfb with
# openbox, the program's clock fixed with faketime, the zone Europe/Prague:
#   docs/screenshots/now-winter.png   14.1.2026 10:12
#   docs/screenshots/now-summer.png   20.6.2026 15:40
#   docs/screenshots/now-change.png   20.6.2026 15:47, a minute before the next hour
#   docs/screenshots/now-no-almanac.png  no c:\dech\s.dat
#   docs/screenshots/now-scale2.png   QT_SCALE_FACTOR=2
#   docs/screenshots/now-tray.png     the tray icon in trayer with its tooltip
#
# Usage: packaging/now-screenshots.sh [ombrava program] [output folder]
# Installs what it needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

. "$repo/scripts/xsession.sh"
xs_inside || bash "$repo/scripts/install-deps.sh" screenshots
xs_shots_args "$@"
XS_PROFILE=screenshots xs_in_xvfb 1400x1000 bash "${BASH_SOURCE[0]}" "$@"
# Preloaded directly (not through the faketime script), so that $app is the program.
faketime=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')

xs_scratch
scratch=$XS_WORK
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
xs_wm

# Starts the program at the moment $1 with Nyní opening at start; $2: "tray"
# to keep the tray icon, "noalmanac" to start without the almanac.
start() {
  local moment=$1 mode=${2:-}
  rm -rf "${scratch:?}/home"
  mkdir -p "$scratch/home/.config/Ombrava"
  printf '[now]\nopenAtStart=true\ntray=%s\n' "$([[ $mode == tray ]] && echo true || echo false)" \
    >"$scratch/home/.config/Ombrava/Ombrava.ini"
  local drive="$scratch/home/.local/share/ombrava/drive_c"
  env -i HOME="$scratch/home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 \
    TZ=Europe/Prague QT_SCALE_FACTOR="${QT_SCALE_FACTOR:-1}" LD_PRELOAD="$faketime" FAKETIME="@$moment" \
    "$program" >"$scratch/app.log" 2>&1 &
  app=$!
  xs_track "$app"
  timeout 30 xdotool search --sync --onlyvisible --name '^Nyní – Ombrava$' >/dev/null || fail "no Nyní window"
  if [[ $mode == noalmanac ]]; then
    kill "$app"
    wait "$app" 2>/dev/null || true
    # The program puts the sample almanac in place when none is there: a
    # folder in its place leaves none to read (and a box says so at start).
    rm -f "$drive/dech/s.dat"
    mkdir -p "$drive/dech/s.dat"
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 \
      TZ=Europe/Prague LD_PRELOAD="$faketime" FAKETIME="@$moment" "$program" >"$scratch/app.log" 2>&1 &
    app=$!
    xs_track "$app"
    for _ in $(seq 10); do
      sleep 1
      xdotool search --onlyvisible --name '^Nyní – Ombrava$' >/dev/null && break
      xdotool key Return
    done
    timeout 30 xdotool search --sync --onlyvisible --name '^Nyní – Ombrava$' >/dev/null || fail "no Nyní window"
  fi
  sleep 1.5
}

shoot() {
  local wid
  wid=$(xdotool search --onlyvisible --name '^Nyní – Ombrava$' | head -1)
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  sleep 0.5
  import -window "$wid" -frame "$out/$1"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
}

start "2026-01-14 10:12:00" && shoot now-winter.png
start "2026-06-20 15:40:00" && shoot now-summer.png
start "2026-06-20 15:47:00" && shoot now-change.png
start "2026-06-20 15:47:00" noalmanac && shoot now-no-almanac.png
QT_SCALE_FACTOR=2 start "2026-06-20 15:40:00" && shoot now-scale2.png

# The tray: trayer at the top left, the icon hovered for its tooltip.
trayer --edge top --align left --widthtype pixel --width 120 --heighttype pixel --height 32 \
  --transparent false --tint 0x303030 >/dev/null 2>&1 &
xs_track $!
sleep 1
start "2026-06-20 15:40:00" tray
xdotool search --onlyvisible --name '^Nyní – Ombrava$' | head -1 | xargs -r xdotool windowminimize
sleep 1
xdotool mousemove 14 16
sleep 3
import -window root -crop 420x140+0+0 +repage "$out/now-tray.png"
grep -q "není oblast oznámení" "$scratch/app.log" && fail "the program found no tray"
echo "screenshots in $out"
