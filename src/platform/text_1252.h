// Text at the boundary: Windows-1252, the 8-bit text of the files, the wire and the lower
// layers, and UTF-8, the text of the user interface and of the system around the program.
//
// Every one of the 256 bytes has a character: 0x80 to 0x9F hold the typographic ones (€, ‚, ƒ,
// „, …, ’, œ, ™...), and the five bytes Windows leaves undefined there (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows
// converts them. So any bytes survive a trip to UTF-8 and back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace ondapost::platform {

// Returns true when every character has a 1252 form; otherwise false, *out holds the text with
// those characters left out, and *unmappable (when given) lists them (code points, in order).
// Invalid UTF-8 counts as unmappable: each ill-formed sequence (its longest start that could
// have begun a character) is listed as U+FFFD.
bool Utf8ToWindows1252(std::string_view utf8, std::string* out,
                       std::u32string* unmappable = nullptr);

// The UTF-8 form of Windows-1252 bytes; never fails.
std::string Windows1252ToUtf8(std::string_view bytes);

// Whether `text` is well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

}  // namespace ondapost::platform
