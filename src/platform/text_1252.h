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

// The characters of bytes 0x80 to 0x9F; every other byte is the code point of its own value.
inline constexpr char16_t kWindows1252High[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// The character of one Windows-1252 byte; every one lies below U+10000. Inline: the lists
// convert every byte of thousands of names.
inline char16_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80u] : char16_t{byte};
}

// The UTF-8 form of Windows-1252 bytes; never fails.
std::string Windows1252ToUtf8(std::string_view bytes);

// Whether `text` is well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

}  // namespace ondapost::platform
