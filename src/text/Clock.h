#pragma once

#include <functional>

#include "Conversions.h"

// The current local date and time, to the millisecond, read from the one
// replaceable clock.
DateStamp CurrentStamp();

// Replaces the clock (tests install a fixed or stepping clock); an empty
// function restores the system clock.
void SetClock(std::function<DateStamp()> clock);

// The system's local time as a stamp.
DateStamp SystemStamp();
