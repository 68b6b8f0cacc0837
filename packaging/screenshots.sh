#!/usr/bin/env bash
# Takes the desktop screenshots under Xvfb with the openbox window manager, so
# that the title bars show the window icon:
#   docs/screenshots/window-icon.png  the main window with its icon
#   docs/screenshots/viewer.png       the table viewer over the window: a
#                                     double click on the green frame writes
#                                     t2.txt, and when xdg-open finds no
#                                     program for it (a stand-in on PATH that
#                                     exits 3, as xdg-open does) the program
#                                     shows it
# and checks on the way that the window carries _NET_WM_ICON, that Esc closes
# the viewer and that "Konec" ends the program.
#
# Usage: packaging/screenshots.sh [ombrava program] [output folder]
#   (default: build/default/src/ombrava, docs/screenshots)
# Installs what it needs: bash scripts/install-deps.sh screenshots.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ ${1:-} != --inside-xvfb ]]; then
  bash "$repo/scripts/install-deps.sh" screenshots
  program=$(realpath "${1:-$repo/build/default/src/ombrava}")
  out=$(realpath -m "${2:-$repo/docs/screenshots}")
  mkdir -p "$out"
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "${BASH_SOURCE[0]}" --inside-xvfb "$program" "$out"
fi
program=$2 out=$3

scratch=$(mktemp -d)
cleanup() {
  [[ -n ${app:-} ]] && kill "$app" 2>/dev/null
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

# An empty HOME, and a PATH whose xdg-open finds no program for text files.
mkdir -p "$scratch/home" "$scratch/bin"
printf '#!/bin/sh\necho "xdg-open: no method available for opening \x27$1\x27" >&2\nexit 3\n' >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
env -i HOME="$scratch/home" PATH="$scratch/bin" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" LANG=C.UTF-8 "$program" >"$scratch/app.log" 2>&1 &
app=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ombrava$' | head -1)
[[ -n $wid ]] || fail "no window"
sleep 1
icon=$(xprop -id "$wid" _NET_WM_ICON)
[[ $icon == *"Icon (16 x 16)"* ]] || fail "the window has no 16 x 16 _NET_WM_ICON"
echo "_NET_WM_ICON sizes: $(grep -o 'Icon ([0-9]* x [0-9]*)' <<<"$icon" | tr '\n' ' ')"
import -window root -crop 620x500+120+40 +repage "$out/window-icon.png"

# A double click on the green frame of the "Tatvy" group box, left of the
# black panel: notebook (2, 5) + group box (3, 6) + (8, 150).
xdotool mousemove --window "$wid" 13 161 click --repeat 2 --delay 80 1
viewer=$(timeout 30 xdotool search --sync --onlyvisible --name '^t2\.txt$' | head -1)
[[ -n $viewer ]] || fail "no viewer window"
sleep 1
import -window root -crop 760x700+0+20 +repage "$out/viewer.png"

xdotool windowactivate --sync "$viewer" key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^t2\.txt$' >/dev/null || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^t2\.txt$' >/dev/null || fail "Esc did not close the viewer"

# "Konec": window (177, 368), 89 x 25.
xdotool mousemove --window "$wid" 221 380 click 1
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
wait "$app" || fail "the program did not end cleanly: $(cat "$scratch/app.log")"
app=
echo "Screenshots in $out: window-icon.png viewer.png"
