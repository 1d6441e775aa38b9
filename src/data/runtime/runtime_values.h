// Conversions shared by the runtime file readers.
#pragma once

#include <string_view>

namespace ondapost::data {

// Signed decimal: leading blanks skipped, stops at the first non-digit, 0 without digits.
// Values beyond the int range are held at its limits.
int ReadInteger(std::string_view text);

}  // namespace ondapost::data
