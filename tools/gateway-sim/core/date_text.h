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

}  // namespace gateway_sim
