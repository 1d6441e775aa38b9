// Small spellings for hand-written PDU bodies.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace gateway_sim::testing {

// A C-string field: the characters and one NUL.
inline std::string C(const std::string& text) {
    return text + '\0';
}

// Octet fields.
inline std::string O(std::initializer_list<uint8_t> octets) {
    std::string out;
    for (uint8_t octet : octets)
        out.push_back(static_cast<char>(octet));
    return out;
}

// Text placed in a fixed-width record field, the rest filled with `pad`.
inline void Put(std::string& record, size_t offset, const std::string& text, size_t width,
                char pad) {
    std::string field = text.substr(0, width);
    field.resize(width, pad);
    record.replace(offset, width, field);
}

}  // namespace gateway_sim::testing
