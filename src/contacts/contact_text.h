// The text of contact files from elsewhere: a UTF-8 byte-order mark, UTF-8 or Windows-1252
// told apart, quoted-printable values of older vCards.
#pragma once

#include <string>
#include <string_view>

namespace ondapost::contacts {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// `bytes` without a leading UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view bytes);
// UTF-8 as is; anything that is not well-formed UTF-8 is read as Windows-1252.
std::string AsUtf8(std::string_view bytes);
// Decodes quoted-printable ("=C3=A9"); a "=" not followed by two hex digits stays as it is.
std::string DecodeQuotedPrintable(std::string_view text);
// Lower-case ASCII copy.
std::string LowerAscii(std::string_view text);

}  // namespace ondapost::contacts
