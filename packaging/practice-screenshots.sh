#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots of the practice log under Xvfb with openbox:
#   docs/screenshots/dech-praxe.png       the Dech page with its "Praxe"
#                                         button, after a recorded exercise
#   docs/screenshots/praxe.png            the Praxe window over a generated
#                                         year of practice (bench/practice_window)
#   docs/screenshots/praxe-calendar.png   its calendar of the 12 months
#   docs/screenshots/praxe-breakdown.png  the 30 days and the minutes by
#                                         tattva and planetary hour
#   docs/screenshots/praxe-sessions.png   the session list
#   docs/screenshots/praxe-dark.png       the window in a dark palette
#   docs/screenshots/praxe-reminder.png   the daily reminder as a desktop
#                                         notice (dunst on a private session
#                                         bus) with its "Začít dech"
# and checks on the way that an exercise of 31 s started and stopped with the
# keyboard lands in the practice log (ombrava --history --csv).
#
# Usage: packaging/practice-screenshots.sh [build folder] [output folder]
#   (default: build/default, docs/screenshots)
# Installs what it needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

. "$repo/scripts/xsession.sh"
xs_inside || bash "$repo/scripts/install-deps.sh" screenshots
build=$(realpath "${1:-$repo/build/default}")
out=$(realpath -m "${2:-$repo/docs/screenshots}")
mkdir -p "$out"
XS_PROFILE=screenshots xs_in_xvfb 1024x900 bash "${BASH_SOURCE[0]}" "$@"
xs_scratch
xs_home
export XDG_DATA_HOME="$XS_WORK/data"
xs_wm
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The Dech page: Start, 31 s, Stop (the sound off: no sound server here).
xs_start_dech "$build/src/ombrava"
sleep 1
xdotool key alt+z   # "Zvuk" off
xdotool key alt+s
sleep 31
xdotool key alt+o
sleep 1
import -window "$XS_WINDOW" "$out/dech-praxe.png"
"$build/src/ombrava" --history --csv >"$XS_WORK/history.csv"
[[ $(wc -l <"$XS_WORK/history.csv") -eq 2 ]] || fail "the exercise is not in the log: $(cat "$XS_WORK/history.csv")"
echo "recorded: $(tail -n 1 "$XS_WORK/history.csv")"
xdotool key alt+k
sleep 1

shoot() {
  "$build/bench/practice_window" "$@" >"$XS_WORK/window.txt" 2>&1 &
  local pid=$!
  xs_track "$pid"
  local wid
  wid=$(xs_window '^Praxe$' 30)
  [[ -n $wid ]] || fail "no Praxe window: $(cat "$XS_WORK/window.txt")"
  xdotool windowmove --sync "$wid" 20 20 2>/dev/null || true
  sleep 1
  WID=$wid
  PID=$pid
}

shoot
import -window "$WID" "$out/praxe.png"
geometry=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "Praxe window: $geometry"
# The parts, by their place in the window of 800 x 720.
import -window "$WID" -crop 790x125+5+70 +repage "$out/praxe-calendar.png"
import -window "$WID" -crop 790x165+5+195 +repage "$out/praxe-breakdown.png"
import -window "$WID" -crop 790x290+5+368 +repage "$out/praxe-sessions.png"
kill "$PID"
shoot --dark
import -window "$WID" "$out/praxe-dark.png"
kill "$PID"

# The daily reminder at the next whole minute, shown by dunst.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=2 2>"$XS_WORK/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$bus
xs_track "$(cat "$XS_WORK/bus.pid")"
dunst >"$XS_WORK/dunst.txt" 2>&1 &
xs_track $!
sleep 1
at=$(date -d "+$((60 - 10#$(date +%S) < 15 ? 2 : 1)) min" +%H:%M)
printf '[praxe]\ndenni=1\ndenni_minuta=%d\n' $((10#${at%:*} * 60 + 10#${at#*:})) >>"$XDG_CONFIG_HOME/Ombrava/Ombrava.ini"
mkdir -p "$XS_WORK/data-empty"
XDG_DATA_HOME="$XS_WORK/data-empty" xs_start_dech "$build/src/ombrava"
echo "waiting for the reminder at $at"
for _ in $(seq 1 150); do
  [[ -n $(xdotool search --onlyvisible --class Dunst 2>/dev/null) ]] && break
  sleep 1
done
[[ -n $(xdotool search --onlyvisible --class Dunst 2>/dev/null) ]] || fail "no notice: $(cat "$XS_WORK/dunst.txt" "$XS_WORK/stderr.txt")"
sleep 1
import -window root -crop 1024x420+0+0 +repage "$out/praxe-reminder.png"
xdotool key alt+k
echo "screenshots in $out"
