// Encoding of a text argument of a gateway query string.
#pragma once

#include <cstddef>
#include <string>

namespace ondapost::transport {

// Appends `text` to `*out` with every octet but an ASCII letter or digit written "%XX" (two
// upper-case hexadecimal digits). Each argument has a limit: before each source octet the
// encoder stops once limit - 1 characters have been written, so a last escape may take the
// argument to limit + 1 characters. A null text appends nothing.
void AppendEncodedArgument(std::string* out, const char* text, std::size_t limit);

// The encoded form of one argument alone.
std::string EncodeArgument(const char* text, std::size_t limit);

}  // namespace ondapost::transport
