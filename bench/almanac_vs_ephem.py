#!/usr/bin/python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Sunrise and sunset of ombrava-almanac against python3-ephem (Debian).

For each place the tool writes the almanac of a year; ephem computes the same
events (the Sun's centre 50' below a horizon without refraction of its own, as
the tool defines them) in the same local standard time. A day counts when its
sunrise or its sunset differs from ephem's by more than one minute. 29.2. of a
year without it (the mean of its neighbours) is not compared.

    /usr/bin/python3 bench/almanac_vs_ephem.py build/default/tools/ombrava-almanac [YEAR ...]
"""
import datetime
import subprocess
import sys
import tempfile

import ephem

# name, latitude, longitude, offset of local standard time from UTC (hours)
PLACES = [
    ("Brno", 49.1951, 16.6068, 1),
    ("Bratislava", 48.1486, 17.1077, 1),
    ("New York", 40.7128, -74.0060, -5),
    ("Sydney", -33.8688, 151.2093, 10),
    ("Reykjavik", 64.1466, -21.9426, 0),
    # By UTC its midsummer sunset falls after midnight, which one almanac day
    # cannot hold, so the tool refuses it; an hour earlier, near its solar
    # time, the sun computation itself is compared.
    ("Reykjavik", 64.1466, -21.9426, -1),
]


def tool_almanac(tool, lat, lon, offset, year):
    """The records {(day, month): (sunrise, sunset)} in minutes, or the refusal text."""
    with tempfile.TemporaryDirectory() as folder:
        out = folder + "/s.dat"
        run = subprocess.run([tool, "--lat", str(lat), "--lon", str(lon), "--utc-offset", str(offset),
                              "--year", str(year), "--output", out], capture_output=True, text=True)
        if run.returncode != 0:
            return run.stderr.strip().splitlines()[0]
        lines = open(out, "rb").read().decode("cp1250").split("\r\n")
    records = {}
    for i in range(0, 366 * 3, 3):
        day, month = (int(x) for x in lines[i].rstrip(".").split("."))
        minutes = [int(t.split(".")[0]) * 60 + int(t.split(".")[1]) for t in lines[i + 1:i + 3]]
        records[(day, month)] = minutes
    return records


def ephem_minutes(observer, day, offset, rise):
    """Minutes after local midnight of the first event on the local day, or None."""
    start = datetime.datetime(day.year, day.month, day.day) - datetime.timedelta(hours=offset)
    observer.date = ephem.Date(start)
    sun = ephem.Sun()
    try:
        when = (observer.next_rising if rise else observer.next_setting)(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    minutes = (ephem.Date(when) - ephem.Date(start)) * 24 * 60
    return minutes if minutes < 24 * 60 else None


def compare(tool, name, lat, lon, offset, year):
    records = tool_almanac(tool, lat, lon, offset, year)
    if isinstance(records, str):
        return None, records
    observer = ephem.Observer()
    observer.lat, observer.lon = str(lat), str(lon)
    observer.pressure = 0
    observer.horizon = "-0:50"
    differing, worst = [], 0.0
    day = datetime.date(year, 1, 1)
    while day.year == year:
        sunrise, sunset = records[(day.day, day.month)]
        for rise, tool_minutes in ((True, sunrise), (False, sunset)):
            theirs = ephem_minutes(observer, day, offset, rise)
            diff = abs(tool_minutes - theirs) if theirs is not None else float("inf")
            worst = max(worst, diff)
            if diff > 1.0:
                differing.append(day)
        day += datetime.timedelta(days=1)
    return len(set(differing)), "largest difference %.2f min" % worst


def main():
    tool = sys.argv[1]
    years = [int(y) for y in sys.argv[2:]] or [2026]
    for year in years:
        for name, lat, lon, offset in PLACES:
            count, note = compare(tool, name, lat, lon, offset, year)
            shown = "refused" if count is None else "%d days differ by more than 1 min" % count
            print("%d %-11s UTC%+d  %s (%s)" % (year, name, offset, shown, note))


if __name__ == "__main__":
    main()
