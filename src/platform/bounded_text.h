// The one bounded text copy: every fixed-size text buffer and record field is filled through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ondapost::platform {

// Copies `text` into `out`, a buffer of `size` octets: at most size - 1 octets, stopping at the
// text's first NUL, and fills the rest of the buffer with NULs, so `out` always ends with one
// whatever the input. Nothing is written when `size` is 0. Returns the octets copied.
std::size_t CopyBounded(char* out, std::size_t size, std::string_view text);
// A null `text` copies as an empty one; `text` is read no further than `size` - 1 octets.
std::size_t CopyBounded(char* out, std::size_t size, const char* text);

template <std::size_t N>
std::size_t CopyBounded(char (&out)[N], std::string_view text) {
    return CopyBounded(out, N, text);
}
template <std::size_t N>
std::size_t CopyBounded(char (&out)[N], const char* text) {
    return CopyBounded(out, N, text);
}

// The same into a field of a record's bytes.
inline std::size_t CopyBounded(std::uint8_t* out, std::size_t size, std::string_view text) {
    return CopyBounded(reinterpret_cast<char*>(out), size, text);
}
inline std::size_t CopyBounded(std::uint8_t* out, std::size_t size, const char* text) {
    return CopyBounded(reinterpret_cast<char*>(out), size, text);
}

// The octets of a field of `width` bytes as text (up to its NUL, when CopyBounded reads it).
inline std::string_view FieldText(const std::uint8_t* field, std::size_t width) {
    return {reinterpret_cast<const char*>(field), width};
}
inline std::string_view FieldText(const char* field, std::size_t width) {
    return {field, width};
}

}  // namespace ondapost::platform
