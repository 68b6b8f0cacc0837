#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finds the cues in a recording of the breathing page and checks them.

Usage: count_cues.py <recording.wav> <rhythm, e.g. 8x8x8 or 4x4x4x4> <minutes> [trace [pace]]

A cue is a run of non-zero samples; silences shorter than 50 ms inside a run
are counted as inner silences of that cue. The first cue is the Start's
inhale; every later one must begin at its phase change (within 30 ms),
counted from the first: the program's own moments of the phase changes
when a trace ($OMBRAVA_CUE_TRACE: "<cue> <seconds>" a line) is given, else
one phase after the cue before. The times in the recording are its sample
counts at the device's own pace (samples per second of the system's clock,
as record_monitor.py measured it into the file pace), else at 44.1 kHz.
Each must be whole (as long as its sound) and have no inner silence
over 5 ms. The last cue must be the bell, at the end of the breath that
completes the session.
"""
import math
import struct
import sys
import wave

RATE = 44100
MERGE_GAP = int(0.050 * RATE)
MAX_INNER_GAP = int(0.005 * RATE)
TOLERANCE = 0.030
# The non-zero span of each shipped sound, in samples, less 5 ms of fade.
SPAN = {"inhale": 26408, "hold": 30777, "exhale": 26398, "bell": 109732}
FADE = int(0.005 * RATE)


def runs(samples):
    """[(first, last, longest inner zero run)] of the non-zero samples."""
    found = []
    first = last = None
    gap = longest = 0
    for i, v in enumerate(samples):
        if v == 0:
            gap += 1
            continue
        if first is not None and gap > MERGE_GAP:
            found.append((first, last, longest))
            first = None
        if first is None:
            first, longest = i, 0
        elif gap:
            longest = max(longest, gap)
        last = i
        gap = 0
    if first is not None:
        found.append((first, last, longest))
    return found


def expected(phases, minutes):
    """[(seconds after Start, cue name)] the program should play."""
    names = ["inhale", "hold", "exhale", "hold"]
    active = [(names[i], s) for i, s in enumerate(phases) if s > 0]
    breath = sum(s for _, s in active)
    breaths = max(1, math.ceil(minutes * 60 / breath))
    cues, t = [], 0
    for _ in range(breaths):
        for name, s in active:
            cues.append((t, name))
            t += s
    cues.append((t, "bell"))
    return cues


def main():
    path, rhythm, minutes = sys.argv[1], sys.argv[2], float(sys.argv[3])
    parts = [int(p) for p in rhythm.split("x")]
    phases = parts if len(parts) == 4 else [parts[0], parts[1], parts[2], 0]
    with wave.open(path) as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE
        raw = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw)
    heard = runs(samples)
    want = expected(phases, minutes)
    moments = None
    if len(sys.argv) > 4:
        with open(sys.argv[4]) as f:
            moments = [float(line.split()[1]) for line in f if line.strip()]
    pace = RATE
    if len(sys.argv) > 5:
        with open(sys.argv[5]) as f:
            pace = float(f.read())
        print("the device's pace: %.2f samples a second, %+.1f ppm against %d"
              % (pace, (pace / RATE - 1) * 1e6, RATE))
    print("recording: %.1f s, cues expected %d, sounds found %d" % (len(samples) / RATE, len(want), len(heard)))
    whole = on_time = clean = 0
    worst_step = worst_gap = 0.0
    problems = []
    t0 = heard[0][0] if heard else 0
    for k, (at, name) in enumerate(want):
        if k >= len(heard):
            problems.append("cue %d (%s at %d s) missing" % (k + 1, name, at))
            continue
        first, last, gap = heard[k]
        length = last - first + 1
        is_whole = length >= SPAN[name] - FADE
        # One phase after the cue before it; the first one defines the start.
        step = 0.0
        if k and moments is not None and k < len(moments):
            step = (first - t0) / pace - (moments[k] - moments[0])
        elif k:
            step = (first - heard[k - 1][0]) / pace - (at - want[k - 1][0])
        worst_step = max(worst_step, abs(step))
        worst_gap = max(worst_gap, gap / RATE)
        whole += is_whole
        on_time += abs(step) <= TOLERANCE
        clean += gap <= MAX_INNER_GAP
        if not is_whole or abs(step) > TOLERANCE or gap > MAX_INNER_GAP:
            problems.append("cue %d (%s at %d s): %.3f s long, %+.1f ms off, inner silence %.1f ms"
                            % (k + 1, name, at, length / RATE, 1000 * step, 1000 * gap / RATE))
    extra = len(heard) - len(want)
    drift = (heard[min(len(heard), len(want)) - 1][0] - t0) / pace - want[min(len(heard), len(want)) - 1][0]
    bell = len(heard) == len(want) and heard[-1][1] - heard[-1][0] + 1 >= SPAN["bell"] - FADE
    basis = "the program's phase changes" if moments is not None else "one phase after the cue before"
    print("moments from %s%s" % (basis, "" if moments is None or len(moments) == len(want)
                                  else " (the trace has %d)" % len(moments)))
    if moments is not None and len(moments) > 1:
        late = max(abs((moments[k] - moments[0]) - want[k][0]) for k in range(min(len(moments), len(want))))
        print("the phase changes themselves: at most %.1f ms off the ideal grid" % (1000 * late))
    print("whole %d/%d, on time (+-30 ms) %d/%d, no inner silence over 5 ms %d/%d"
          % (whole, len(want), on_time, len(want), clean, len(want)))
    print("worst step %.1f ms, longest inner silence %.2f ms, drift of the last cue from Start %+.1f ms"
          % (1000 * worst_step, 1000 * worst_gap, 1000 * drift))
    print("bell at the end: %s; sounds beyond the expected: %d" % ("yes" if bell else "NO", max(extra, 0)))
    for p in problems[:40]:
        print("  " + p)
    ok = not problems and extra == 0 and bell
    print("RESULT: %s" % ("all cues whole and on time" if ok else "FAULTS"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
