// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/SolarCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace solar {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// Julian Day of the DateStamp epoch, midnight of 30 December 1899.
constexpr double kJulianDayOfStampZero = 2415018.5;
constexpr double kSolarParallaxDeg = 8.794 / 3600.0;

// Julian centuries since J2000.0.
double Centuries(double julianDay) { return (julianDay - 2451545.0) / 36525.0; }

double GeomMeanLongSun(double t)  // degrees
{
    const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
    return std::fmod(std::fmod(l0, 360.0) + 360.0, 360.0);
}

double GeomMeanAnomalySun(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double SunEqOfCenter(double t)
{
    const double m = GeomMeanAnomalySun(t) * kDeg;
    return std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + std::sin(2 * m) * (0.019993 - 0.000101 * t) +
           std::sin(3 * m) * 0.000289;
}

double Omega(double t) { return 125.04 - 1934.136 * t; }

double SunApparentLong(double t)
{
    const double trueLong = GeomMeanLongSun(t) + SunEqOfCenter(t);
    return trueLong - 0.00569 - 0.00478 * std::sin(Omega(t) * kDeg);
}

double ObliquityCorrected(double t)  // degrees
{
    const double seconds = 21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813));
    const double mean = 23.0 + (26.0 + seconds / 60.0) / 60.0;
    return mean + 0.00256 * std::cos(Omega(t) * kDeg);
}

double SunDeclination(double t)  // degrees
{
    const double e = ObliquityCorrected(t) * kDeg;
    const double lambda = SunApparentLong(t) * kDeg;
    return std::asin(std::sin(e) * std::sin(lambda)) / kDeg;
}

// Apparent solar time minus mean solar time, in minutes, from the Sun's
// apparent right ascension (Meeus eq. 28.1). The shorter series of Smart that
// the NOAA calculator uses for it is off by up to 3 seconds, which moves too
// many times across a rounding boundary.
double EquationOfTime(double t)
{
    const double epsilon = ObliquityCorrected(t) * kDeg;
    const double lambda = SunApparentLong(t) * kDeg;
    const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kDeg;
    const double nutationInLongitude = -0.00478 * std::sin(Omega(t) * kDeg);
    const double e = GeomMeanLongSun(t) - 0.0057183 - alpha + nutationInLongitude * std::cos(epsilon);
    return 4.0 * std::remainder(e, 360.0);
}

// UTC minutes after midnight of the date of `midnightJd` of the local solar
// noon that belongs to that date.
double SolarNoonUtc(double longitude, double midnightJd)
{
    double noon = 720.0 - 4.0 * longitude;
    for (int i = 0; i < 50; ++i) {
        const double next = 720.0 - 4.0 * longitude - EquationOfTime(Centuries(midnightJd + noon / 1440.0));
        const bool stable = std::fabs(next - noon) < 1e-7;
        noon = next;
        if (stable)
            break;
    }
    return noon;
}

}  // namespace

std::optional<double> EventUtcMinutes(bool rise, double latitude, double longitude, DateStamp day, bool* polarDay)
{
    const double midnightJd = day + kJulianDayOfStampZero;
    // The altitude is that seen from the Earth's surface: the Sun's parallax
    // lowers it by 8.794" against the geocentric altitude computed here.
    const double cosAltitude = std::cos((90.0 - kEventAltitudeDeg - kSolarParallaxDeg) * kDeg);
    const double phi = latitude * kDeg;
    double minutes = SolarNoonUtc(longitude, midnightJd);
    // The declination at noon may leave the Sun above (below) the event
    // altitude all day while the Sun still reaches it hours earlier or later,
    // at its lowest (highest); so an out-of-range hour angle is clamped to
    // midnight (noon) and tried there before the day counts as polar.
    bool outOfRange = false;
    for (int i = 0; i < 50; ++i) {
        const double t = Centuries(midnightJd + minutes / 1440.0);
        const double delta = SunDeclination(t) * kDeg;
        const double cosHourAngle = cosAltitude / (std::cos(phi) * std::cos(delta)) - std::tan(phi) * std::tan(delta);
        outOfRange = !(cosHourAngle >= -1.0 && cosHourAngle <= 1.0);
        if (outOfRange && polarDay)
            *polarDay = !(cosHourAngle > 1.0);
        double hourAngle = std::acos(std::clamp(cosHourAngle, -1.0, 1.0)) / kDeg;
        if (!rise)
            hourAngle = -hourAngle;
        const double next = 720.0 - 4.0 * (longitude + hourAngle) - EquationOfTime(t);
        const bool stable = std::fabs(next - minutes) < 1e-7;
        minutes = next;
        if (stable)
            break;
    }
    if (outOfRange)
        return std::nullopt;
    return minutes;
}

DayEvents SunEvents(const Place& place, DateStamp day)
{
    DayEvents out;
    const double offsetMinutes = place.utcOffsetHours * 60.0;
    for (const bool rise : {true, false}) {
        std::optional<double>& event = rise ? out.sunrise : out.sunset;
        Missing& missing = rise ? out.sunriseMissing : out.sunsetMissing;
        // The local day can hold the event of any UTC date within two days of
        // it: the clock may run up to 14 hours off UTC and the solar noon up
        // to 12 hours off the UTC noon.
        // The reason for a missing event comes from the UTC date whose solar
        // noon lies nearest to the local noon.
        const int nearest = static_cast<int>(std::lround((place.longitude / 15.0 - place.utcOffsetHours) / 24.0));
        bool nearestHasEvent = false;
        bool polarDay = false;
        for (int n = -2; n <= 2; ++n) {
            bool thisPolarDay = false;
            const std::optional<double> utc =
                EventUtcMinutes(rise, place.latitude, place.longitude, day + n, &thisPolarDay);
            if (n == nearest) {
                nearestHasEvent = utc.has_value();
                polarDay = thisPolarDay;
            }
            if (!utc)
                continue;
            const double local = *utc + offsetMinutes + n * 1440.0;
            if (local >= 0.0 && local < 1440.0 && (!event || local < *event))
                event = local;
        }
        if (!event)
            missing = nearestHasEvent ? Missing::OtherDay : polarDay ? Missing::PolarDay : Missing::PolarNight;
    }
    return out;
}

}  // namespace solar
