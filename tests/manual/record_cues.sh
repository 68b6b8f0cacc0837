#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Records the breathing cues of one whole session and checks every cue.
#
# Usage: tests/manual/record_cues.sh <ombrava binary> <rhythm> <minutes> [recording.wav]
#   (the recording is kept there, and the program's trace of the cues' moments
#   beside it, as recording.wav.trace)
#   rhythm: 8x8x8, 10x10x10, 15x10x15, 20x10x20, 26x8x26 (the presets) or any
#   other "AxBxC" / "AxBxCxD" (set as the own rhythm)
#
# Starts a private PulseAudio with a null sink (norewinds: else the monitor
# loses the start of new streams), runs the program under Xvfb with a scratch
# home and settings (the rhythm chosen, the session length, sound on),
# presses Start (Alt+S) on the "Dech" page, records the sink's monitor with
# parecord until a few seconds after the session's end, and counts the cues
# in the recording with count_cues.py, against the moments of the phase
# changes that the program traced. Needs: install-deps.sh bench.
set -eu

if [ "${1:-}" = "--inside-xvfb" ]; then
    shift
    inside=1
else
    inside=0
fi
if [ $# -lt 3 ]; then
    echo "usage: $0 <ombrava binary> <rhythm> <minutes> [recording.wav]" >&2
    exit 2
fi
binary=$(realpath "$1")
rhythm=$2
minutes=$3
keep=${4:-}
[ -n "$keep" ] && keep=$(realpath -m "$keep")
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../../data" && pwd)

if [ "$inside" = 0 ]; then
    for tool in xvfb-run xdotool pulseaudio parecord pactl python3; do
        command -v "$tool" >/dev/null || { echo "$tool is needed (install-deps.sh bench)" >&2; exit 2; }
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside-xvfb "$binary" "$rhythm" "$minutes" "$keep"
fi

work=$(mktemp -d)
pid=
pulse_pid=
rec_pid=
cleanup() {
    for p in "$pid" "$rec_pid" "$pulse_pid"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The rhythm: a preset's button number, or the own rhythm (5).
case "$rhythm" in
    8x8x8) chosen=0 ;; 10x10x10) chosen=1 ;; 15x10x15) chosen=2 ;; 20x10x20) chosen=3 ;; 26x8x26) chosen=4 ;;
    *) chosen=5 ;;
esac
IFS=x read -r inhale hold exhale after <<EOT
$rhythm
EOT
mkdir -p "$work/config/Ombrava" "$work/home" "$work/drive_c/dech"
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
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" OMBRAVA_HOME="$work/home/Ombrava"
export OMBRAVA_DRIVE_C="$work/drive_c" OMBRAVA_CUE_TRACE="$work/trace.txt"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER

pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    -L "module-null-sink sink_name=rec norewinds=1" -L module-native-protocol-unix \
    >"$work/pulse.txt" 2>&1 &
pulse_pid=$!
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
    pactl info >/dev/null 2>&1 && break
    sleep 0.5
done
pactl info >/dev/null 2>&1 || { echo "the private PulseAudio did not start" >&2; cat "$work/pulse.txt" >&2; exit 1; }
pactl set-default-sink rec

cd "$work"
"$binary" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ombrava$' | head -n 1) || true
if [ -z "$window" ]; then
    echo "the window did not appear" >&2
    cat "$work/stderr.txt" >&2
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1
xdotool key alt+d
sleep 1

parecord --device=rec.monitor --rate=44100 --channels=1 --format=s16le --file-format=wav "$work/rec.wav" &
rec_pid=$!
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
fi
echo "rhythm $rhythm, session $minutes min"
status=0
python3 "$here/count_cues.py" "$work/rec.wav" "$rhythm" "$minutes" "$work/trace.txt" || status=$?
lines=$(wc -l <"$work/stderr.txt")
echo "the program wrote $lines line(s) to stderr"
sed 's/^/  stderr: /' "$work/stderr.txt"
exit $status
