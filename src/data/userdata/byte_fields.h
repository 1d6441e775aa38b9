// Little-endian integers and fixed-width text fields of the data files, read and written one
// field at a time so the file layout never depends on how the compiler lays out a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/bounded_text.h"

namespace ondapost::data {

namespace userdata {

inline void PutU8(std::uint8_t* at, std::uint8_t value) {
    at[0] = value;
}

inline void PutI16(std::uint8_t* at, std::int16_t value) {
    auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(bits);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

inline void PutI32(std::uint8_t* at, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

inline void PutU64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline std::int16_t GetI16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

inline std::int32_t GetI32(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | at[i];
    }
    return static_cast<std::int32_t>(bits);
}

inline std::uint64_t GetU64(const std::uint8_t* at) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | at[i];
    }
    return bits;
}

// Copies a text field of `width` bytes from the file; the last byte is forced to NUL so the
// text is bounded whatever the file holds.
inline void GetText(char* field, std::size_t width, const std::uint8_t* at) {
    std::memcpy(field, at, width);
    field[width - 1] = '\0';
}

}  // namespace userdata

}  // namespace ondapost::data
