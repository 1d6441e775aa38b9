// The date text of the protocol: "%y%m%d%H%M0001+" in local time, read back from its first
// twelve characters (YYMMDDhhmmss).
#pragma once

#include <cstddef>
#include <ctime>

namespace ondapost::protocol {

// Room for one written date text and its NUL.
inline constexpr std::size_t kDateTextSize = 17;

// Writes the date text of `when` (local time) into `out`; an unrepresentable time gives "".
void FormatDateText(std::time_t when, char (&out)[kDateTextSize]);

// Reads a date text as local time; null, shorter than twelve characters or not made of
// digits gives 0 (no date).
std::time_t ParseDateText(const char* text);

}  // namespace ondapost::protocol
