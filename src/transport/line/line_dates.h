// The date texts of the line protocol: "YYYYMMDDhhmmss" in local time, written for a deferred
// send and read back from a message's final date.
#pragma once

#include <cstddef>
#include <ctime>
#include <string_view>

namespace ondapost::transport {

// Room for one date text and its NUL.
inline constexpr std::size_t kLineDateSize = 15;

// Writes `when` as "%04d%02d%02d%02d%02d%02d"; false (and "") when a field does not fit its
// digits.
bool FormatLineDate(const std::tm& when, char (&out)[kLineDateSize]);

// Writes `when` in local time; false (and "") when it cannot be represented.
bool FormatLineDate(std::time_t when, char (&out)[kLineDateSize]);

// Reads the first 14 characters of `text` as a date; false when shorter or not all digits.
bool ParseLineDate(std::string_view text, std::tm* when);

// The local time of a date text; 0 when it cannot be read.
std::time_t LineDateTime(std::string_view text);

}  // namespace ondapost::transport
