// The videotex form of the texts the Télétel service exchanges: the accented and special
// characters of Windows-1252 travel as SS2 (0x19) sequences of the videotex G2 set.
#pragma once

#include <string>
#include <string_view>

namespace gateway_sim {

// Incoming text: every known SS2 sequence becomes its Windows-1252 character; every other
// octet (an unknown or cut sequence included) is kept as it came.
std::string FromVideotex(std::string_view videotex);

// Outgoing text: CR and LF become a space, each character of the table its SS2 sequence, and
// every other octet loses its top bit (the line is 7-bit).
std::string ToVideotex(std::string_view text);

}  // namespace gateway_sim
