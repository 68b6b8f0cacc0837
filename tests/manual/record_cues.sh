#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Records the breathing cues of one whole session and checks every cue.
#
# Usage: tests/manual/record_cues.sh <ombrava binary> <rhythm> <minutes> [recording.wav]
#   (the recording is kept there, and beside it the program's trace of the
#   cues' moments, as recording.wav.trace, and the sink's pace, .pace)
#   rhythm: 8x8x8, 10x10x10, 15x10x15, 20x10x20, 26x8x26 (the presets) or any
#   other "AxBxC" / "AxBxCxD" (set as the own rhythm)
#
# Starts a private PulseAudio with a null sink (scripts/xsession.sh), runs the
# program under Xvfb with a scratch home and settings (the rhythm chosen, the
# session length, sound on), presses Start (Alt+S) on the "Dech" page, records the sink's monitor with
# record_monitor.py (parecord, and the sink's own pace against the system's
# clock) until a few seconds after the session's end, and counts the cues in
# the recording with count_cues.py, against the moments of the phase changes
# that the program traced. Needs: install-deps.sh bench.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$repo/scripts/xsession.sh"

if [ $# -lt 3 ]; then
    echo "usage: $0 <ombrava binary> <rhythm> <minutes> [recording.wav]" >&2
    exit 2
fi
binary=$(realpath "$1")
rhythm=$2
minutes=$3
keep=${4:-}
[ -n "$keep" ] && keep=$(realpath -m "$keep")

xs_need bench xdotool pulseaudio parecord pactl python3
xs_in_xvfb 1024x768 "$0" "$@"
xs_scratch
work=$XS_WORK
xs_home

# The rhythm: a preset's button number, or the own rhythm (5).
case "$rhythm" in
    8x8x8) chosen=0 ;; 10x10x10) chosen=1 ;; 15x10x15) chosen=2 ;; 20x10x20) chosen=3 ;; 26x8x26) chosen=4 ;;
    *) chosen=5 ;;
esac
IFS=x read -r inhale hold exhale after <<EOT
$rhythm
EOT
cat >"$work/config/Ombrava/Ombrava.ini" <<EOT
[dech]
zvuk=true
delka=$minutes
rytmus=$chosen
hlasitost=100
vlastni_nadech=$inhale
vlastni_zadrz=$hold
vlastni_vydech=$exhale
vlastni_zadrz_po_vydechu=${after:-0}
EOT
export OMBRAVA_CUE_TRACE="$work/trace.txt"
xs_pulse rec || exit 1

xs_start_dech "$binary"
pid=$XS_PID
sleep 1

python3 "$here/record_monitor.py" rec.monitor "$work/rec.wav" &
rec_pid=$!
xs_track "$rec_pid"
sleep 1
xdotool key alt+s
# The session runs to the end of the breath that completes it, then the bell.
seconds=$(python3 -c "
import math; p=[int(x) for x in '$rhythm'.split('x')]; b=sum(p)
print(math.ceil($minutes*60/b)*b + 6)")
sleep "$seconds"
kill -INT "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=

if [ -n "$keep" ]; then
    cp "$work/rec.wav" "$keep"
    cp "$work/trace.txt" "$keep.trace"
    cp "$work/rec.wav.pace" "$keep.pace"
fi
echo "rhythm $rhythm, session $minutes min"
status=0
python3 "$here/count_cues.py" "$work/rec.wav" "$rhythm" "$minutes" "$work/trace.txt" "$work/rec.wav.pace" || status=$?
lines=$(wc -l <"$work/stderr.txt")
echo "the program wrote $lines line(s) to stderr"
sed 's/^/  stderr: /' "$work/stderr.txt"
exit $status
