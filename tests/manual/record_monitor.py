#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Records a PulseAudio source into a WAV file and measures its pace.

Usage: record_monitor.py <source> <recording.wav>    (stops at SIGINT or SIGTERM)

A sound device's sample clock is not the system's: PulseAudio's null sink,
for one, plays some tens of samples a million more than its rate says, so a
recording's sample count is not its length in seconds, and over a 20-minute
session the difference is tens of milliseconds. This runs parecord as it
would be run alone (mono, 44.1 kHz, 16 bit, the server's own fragments),
notes the monotonic time at which each piece of the recording arrives, and
writes beside the recording <recording.wav>.pace: the source's samples per
second of the system's clock, fitted to the earliest arrivals (a piece can
come late, never early).
"""
import os
import signal
import subprocess
import sys
import time
import wave

RATE = 44100
BINS = 40


def pace(points):
    """Samples per second from [(monotonic seconds, samples received)]."""
    points = [p for p in points if p[1] > 0]
    if len(points) < 2 * BINS or points[-1][0] - points[0][0] < 60:
        return None
    # How much later than a 44.1 kHz count each piece came; the earliest of
    # each stretch is the nearest to when its last sample was taken.
    start = points[0][0]
    width = (points[-1][0] - start) / BINS
    lows = {}
    for t, n in points:
        late = t - start - n / RATE
        b = min(int((t - start) / width), BINS - 1)
        if b not in lows or late < lows[b][1]:
            lows[b] = (n, late)
    xs = [n for n, _ in lows.values()]
    ys = [late for _, late in lows.values()]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    # late = c + n * (1 / true rate - 1 / RATE)
    return 1.0 / (slope + 1.0 / RATE)


def main():
    source, path = sys.argv[1], sys.argv[2]
    stop = []
    signal.signal(signal.SIGINT, lambda *_: stop.append(1))
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    rec = subprocess.Popen(["parecord", "--raw", "--device=" + source, "--rate=%d" % RATE,
                            "--channels=1", "--format=s16le"], stdout=subprocess.PIPE)
    fd = rec.stdout.fileno()
    points, received = [], 0
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        odd = b""
        while not stop:
            try:
                piece = os.read(fd, 1 << 16)
            except InterruptedError:
                continue
            if not piece:
                break
            now = time.monotonic()
            piece = odd + piece
            whole = len(piece) - len(piece) % 2
            odd = piece[whole:]
            out.writeframes(piece[:whole])
            received += whole // 2
            points.append((now, received))
    rec.terminate()
    rec.wait()
    measured = pace(points)
    with open(path + ".pace", "w") as f:
        f.write("%.4f\n" % measured if measured else "%d\n" % RATE)
    if measured is None:
        print("record_monitor: too short to measure the pace; %d assumed" % RATE, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
