// Date texts of the command protocol, in local time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gateway-sim/core/clock.h"

namespace gateway_sim {

// "YYMMDDhhmmss000+": the 16-character absolute time the gateway writes in its replies.
std::string FormatDateText(TimePoint when);

// Reads the first twelve characters as YYMMDDhhmmss (year 2000 + YY), local time. Anything
// shorter, not digits, or out of range gives nothing.
std::optional<TimePoint> ParseDateText(std::string_view text);

// The local time of a calendar date and time of day (month 1-12). Nothing when the date does
// not exist (31 February) or lies outside 1970-2199, the years a time point can hold safely.
std::optional<TimePoint> LocalTimePoint(int year, int month, int day, int hour, int minute,
                                        int second);

}  // namespace gateway_sim
