// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text conversions: TextToInt, TextToIntStrict, TextToDate, IntTextW,
// RealTextW and the date and time fields of any stamp.
//
// Input: the text to convert first; from the end, the width, the decimals and
// the bits of a double (FuzzedDataProvider takes numbers from the end).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Failure.h"
#include "text/Services.h"

namespace {

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain decimal number: spaces, an optional sign, one or more digits.
bool PlainDecimal(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return false;
    std::string_view rest = text.substr(start);
    if (rest.front() == '-' || rest.front() == '+')
        rest.remove_prefix(1);
    return AllDigits(rest);
}

std::string TrimLeft(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::size_t Padded(std::size_t length, int width)
{
    const int w = std::clamp(width, 0, 255);
    return std::max(length, static_cast<std::size_t>(w));
}

void CheckTextToInt(const std::string& text)
{
    std::int32_t errorPos = -1;
    const std::int32_t value = TextToInt(text, errorPos);
    FUZZ_CHECK(errorPos >= 0 && static_cast<std::size_t>(errorPos) <= text.size() + 1);

    if (PlainDecimal(text)) {
        // The C library's reading of the same digits, where it fits 32 bits.
        errno = 0;
        const long long expected = std::strtoll(text.c_str(), nullptr, 10);
        const bool fits = errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
        FUZZ_CHECK((errorPos == 0) == fits);
        if (fits)
            FUZZ_CHECK(value == expected);
    }
    if (errorPos == 0) {
        std::int32_t again = -1;
        FUZZ_CHECK(TextToInt(IntText(value), again) == value && again == 0);
    }

    bool threw = false;
    try {
        FUZZ_CHECK(TextToIntStrict(text) == value);
    } catch (const ConversionError& e) {
        threw = true;
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid integer value");
    }
    FUZZ_CHECK(threw == (errorPos != 0));
}

void CheckIntTextW(std::int32_t value, int width)
{
    const std::string plain = IntText(value);
    const std::string text = IntTextW(value, width);
    FUZZ_CHECK(text.size() == Padded(plain.size(), width));
    FUZZ_CHECK(TrimLeft(text) == plain);
}

void CheckRealTextW(double x, int width, int decimals)
{
    const std::string text = RealTextW(x, width, decimals);
    const std::string shown = TrimLeft(text);
    FUZZ_CHECK(text.size() == Padded(shown.size(), width));
    if (std::isnan(x)) {
        FUZZ_CHECK(shown == "NaN");
        return;
    }
    if (std::isinf(x)) {
        FUZZ_CHECK(shown == (x < 0 ? "-Inf" : "Inf"));
        return;
    }
    const int d = std::clamp(decimals, 0, 255);
    std::string_view digits = shown;
    FUZZ_CHECK(!digits.empty());
    FUZZ_CHECK((digits.front() == '-') == (x < 0));
    if (x < 0)
        digits.remove_prefix(1);
    if (d > 0) {
        FUZZ_CHECK(digits.size() >= static_cast<std::size_t>(d) + 2);
        const std::size_t point = digits.size() - static_cast<std::size_t>(d) - 1;
        FUZZ_CHECK(digits[point] == '.');
        FUZZ_CHECK(AllDigits(digits.substr(0, point)) && AllDigits(digits.substr(point + 1)));
    } else {
        FUZZ_CHECK(AllDigits(digits));
    }
    // The text reads back as x to within half a unit of the last decimal
    // (and the rounding of 18 significant digits).
    if (std::fabs(x) < 1e15 && d <= 15) {
        const double back = std::strtod(shown.c_str(), nullptr);
        const double allowed = 0.5 * std::pow(10.0, -d) * (1 + 1e-9) + std::fabs(x) * 1e-15;
        FUZZ_CHECK(std::fabs(back - x) <= allowed);
    }
}

void CheckTextToDate(const std::string& text)
{
    DateStamp stamp = 0;
    try {
        stamp = TextToDate(text);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid date");
        return;
    }
    FUZZ_CHECK(stamp == std::floor(stamp));
    const DateParts date = DateFields(stamp);
    FUZZ_CHECK(date.year >= 1 && date.year <= 9999);
    FUZZ_CHECK(date.month >= 1 && date.month <= 12);
    FUZZ_CHECK(date.day >= 1 && date.day <= DaysInMonth(date.year, date.month));
    FUZZ_CHECK(EncodeDate(date.year, date.month, date.day) == stamp);
    FUZZ_CHECK(TextToDate(DateText(stamp)) == stamp);
}

// Every stamp, however wild, gives fields within their ranges.
void CheckStampFields(DateStamp stamp)
{
    const DateParts date = DateFields(stamp);
    if (date.year != 0) {
        FUZZ_CHECK(date.month >= 1 && date.month <= 12);
        FUZZ_CHECK(date.day >= 1 && date.day <= DaysInMonth(date.year, date.month));
    } else {
        FUZZ_CHECK(date.month == 0 && date.day == 0);
    }
    const TimeParts time = TimeFields(stamp);
    FUZZ_CHECK(time.hours < 24 && time.minutes < 60 && time.seconds < 60 && time.milliseconds < 1000);
    const int weekday = WeekdayOf(stamp);
    FUZZ_CHECK(weekday >= 1 && weekday <= 7);
    FUZZ_CHECK(!TimeText(stamp).empty());
    FUZZ_CHECK(!DateText(stamp).empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Two-number dates take the year of the clock: keep it fixed, so that an
    // input always does the same.
    CurrentServices().clock = [] { return EncodeDate(2024, 6, 15) + 0.5; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange<int>(-300, 300);
    const int decimals = input.ConsumeIntegralInRange<int>(-20, 280);
    const double x = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    const std::string text = input.ConsumeRemainingBytesAsString();

    CheckTextToInt(text);
    CheckTextToDate(text);

    std::int32_t errorPos = 0;
    CheckIntTextW(TextToInt(text, errorPos), width);
    CheckIntTextW(static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(x)), width);
    CheckRealTextW(x, width, decimals);
    // Values with few decimals, where the read-back check is exact enough to bite.
    CheckRealTextW(static_cast<double>(static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(x))) / 1000.0, width,
                   decimals);
    CheckStampFields(x);
    return 0;
}
