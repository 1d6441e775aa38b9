// The alphabets a text travels in: GSM 03.38 (default alphabet and its extension table),
// Latin-1 and UCS-2 big-endian. Texts are UTF-16 (a QString's utf16() fits as is).
//
// GSM text goes one septet per octet, unpacked (data_coding 0 as most SMSCs take it over
// SMPP); PackSeptets gives the packed form for the SMSCs that want it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondapost::protocol::smpp {

inline constexpr std::uint8_t kGsmEscape = 0x1B;

// The septets of one character in the GSM alphabet: 1 (default table), 2 (escape and the
// extension table's septet, as for € [ ] { } \ ^ ~ | and form feed) or 0 (not in it).
int GsmSeptetsOf(char16_t character, std::uint8_t septets[2]);

// Appends the text's septets, one an octet. False (and `*out` as it was) when a character
// is not in the GSM alphabet.
bool EncodeGsm(std::u16string_view text, std::vector<std::uint8_t>* out);
// Septets (one an octet, high bit ignored) back to text. An escape before a septet the
// extension table lacks gives the default table's character, as handsets show it.
std::u16string DecodeGsm(const std::uint8_t* septets, std::size_t count);

// Eight septets into seven octets, the first septet in the low bits.
std::vector<std::uint8_t> PackSeptets(const std::vector<std::uint8_t>& septets);
// `count` septets back from packed octets (fewer when the octets run out).
std::vector<std::uint8_t> UnpackSeptets(const std::uint8_t* octets, std::size_t size,
                                        std::size_t count);

// Latin-1 (data_coding 3): false when a character is above U+00FF.
bool EncodeLatin1(std::u16string_view text, std::vector<std::uint8_t>* out);
std::u16string DecodeLatin1(const std::uint8_t* octets, std::size_t size);

// UCS-2 big-endian (data_coding 8); surrogate pairs travel as their two units.
void EncodeUcs2(std::u16string_view text, std::vector<std::uint8_t>* out);
// An odd last octet is dropped.
std::u16string DecodeUcs2(const std::uint8_t* octets, std::size_t size);

// The text of a short message received with this data_coding: 0 GSM (unpacked), 1 ASCII,
// 3 Latin-1, 8 UCS-2; other codings are read as Latin-1 so that nothing is lost unseen.
std::u16string DecodeText(std::uint8_t dataCoding, const std::uint8_t* octets, std::size_t size);

}  // namespace ondapost::protocol::smpp
