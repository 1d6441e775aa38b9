// Little-endian integers and fixed-width text fields of the data files, read and written one
// field at a time so the file layout never depends on how the compiler lays out a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Writes a text into a `width`-byte field: at most width - 1 characters, then NUL padding.
inline void PutText(std::uint8_t* at, std::size_t width, const char* text) {
    std::size_t length = 0;
    while (length + 1 < width && text[length] != '\0') {
        ++length;
    }
    std::memcpy(at, text, length);
    std::memset(at + length, 0, width - length);
}

// Bounded copy between two text buffers of `width` bytes at most: stays NUL-terminated.
inline void CopyText(char* field, std::size_t width, const char* text) {
    PutText(reinterpret_cast<std::uint8_t*>(field), width, text);
}

template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
    CopyText(field, N, text);
}

// Copies a text of at most `length` bytes (up to its NUL) into a field; the rest of the
// field's `width` bytes are zero, so the result always ends with a NUL.
inline void MoveText(std::uint8_t* to, std::size_t width, const std::uint8_t* from,
                     std::size_t length) {
    std::size_t used = 0;
    while (used < length && used + 1 < width && from[used] != 0) {
        ++used;
    }
    std::memcpy(to, from, used);
    std::memset(to + used, 0, width - used);
}

}  // namespace userdata

}  // namespace ondapost::data
