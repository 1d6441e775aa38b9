// The videotex form of text.
//
// Télétel terminals speak 7-bit videotex: the accented letters and the few symbols of the
// G2 supplementary set travel as SS2 (0x19) followed by one or two characters. Names and
// message texts are converted on the way out and back on the way in.
#pragma once

#include <cstddef>
#include <string_view>

namespace ondapost::transport {

// The single-shift octet that opens every sequence.
inline constexpr char kVideotexSS2 = '\x19';

// One character of Windows code page 1252 and the one or two characters that follow SS2 in
// its videotex sequence.
struct VideotexEntry {
    char character;
    std::string_view afterSS2;
};

// The 33 characters that have a sequence, in lookup order.
inline constexpr std::size_t kVideotexEntryCount = 33;
extern const VideotexEntry kVideotexTable[kVideotexEntryCount];

// Writes the videotex form of `text` (up to its first NUL) into `out`: CR, LF and TAB become a
// space, the table's characters their sequences, every other octet goes with its top bit
// cleared (an octet that would become TAB, CR or LF goes as a space). Stops when the next
// character does not fit whole, so a sequence is never cut. `out` is always NUL-terminated
// when `size` > 0. Returns the length written.
std::size_t ToVideotex(std::string_view text, char* out, std::size_t size);

// Writes `text` (up to its first NUL) into `out` with every sequence of the table turned back
// into its character; other octets are kept. Always NUL-terminated when `size` > 0. Returns
// the length written.
std::size_t FromVideotex(std::string_view text, char* out, std::size_t size);

}  // namespace ondapost::transport
