/*
 * Copies text into fixed-size buffers, keeping at most size - 1 octets and stopping at an embedded
 * NUL, then fills the rest with zeros. The const char* form measures the text with strnlen, so it
 * never reads beyond size - 1 octets.
 */
#include "platform/bounded_text.h"

#include <cstring>

namespace ondapost::platform {

std::size_t CopyBounded(char* out, std::size_t size, std::string_view text) {
    if (out == nullptr || size == 0)
        return 0;
    // For example, size 8 with "abcdefghij" copies 7 octets and zeroes out[7]. The text "ab\0cd"
    // copies 2.
    std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    if (const void* nul = std::memchr(text.data(), '\0', length))
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    std::memmove(out, text.data(), length);
    std::memset(out + length, 0, size - length);
    return length;
}

std::size_t CopyBounded(char* out, std::size_t size, const char* text) {
    if (out == nullptr || size == 0)
        return 0;
    const std::size_t length = text != nullptr ? ::strnlen(text, size - 1) : 0;
    return CopyBounded(out, size, std::string_view(text != nullptr ? text : "", length));
}

}  // namespace ondapost::platform
