// How much of each request field the gateway keeps, whichever side it came by: the bounds the
// client itself keeps to, so that a message or an account reads the same over TCP, the web and
// the modem, and a hostile request cannot make the gateway keep megabytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gateway_sim {

inline constexpr size_t kNumberMax = 20;
inline constexpr size_t kPrivateReferenceMax = 15;
inline constexpr size_t kDestinationNameMax = 50;
inline constexpr size_t kEmailMax = 50;
inline constexpr size_t kTextMax = 500;

// The first `max` octets of `text`.
inline std::string Cut(std::string_view text, size_t max) {
    return std::string(text.substr(0, max));
}

}  // namespace gateway_sim
