// Conversions shared by the runtime file readers.
#pragma once

#include <cstddef>
#include <string_view>

namespace ondapost::data {

// Signed decimal: leading blanks skipped, stops at the first non-digit, 0 without digits.
// Values beyond the int range are held at its limits.
int ReadInteger(std::string_view text);

// Copies at most size - 1 bytes of text and NUL-terminates; nothing happens when size is 0.
void CopyBounded(char* destination, std::size_t size, std::string_view text);

template <std::size_t N>
void CopyBounded(char (&destination)[N], std::string_view text) {
    CopyBounded(destination, N, text);
}

}  // namespace ondapost::data
