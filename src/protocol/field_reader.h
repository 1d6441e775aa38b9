// Bounded reading of a reply body (internal to the protocol library).
//
// Reads never pass the end they were given; an optional parameter's value is read through a
// reader limited to its announced length, so a wrong length cannot pull the reader out of
// step or outside the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ondapost::protocol {

class FieldReader {
  public:
    FieldReader(const unsigned char* begin, const unsigned char* end) : at_(begin), end_(end) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(end_ - at_); }
    bool AtEnd() const { return at_ == end_; }

    bool Byte(std::uint8_t* value) {
        if (Remaining() < 1)
            return false;
        *value = *at_++;
        return true;
    }
    bool Short(std::uint16_t* value) {
        if (Remaining() < 2)
            return false;
        *value = static_cast<std::uint16_t>((at_[0] << 8) | at_[1]);
        at_ += 2;
        return true;
    }
    bool Long(std::uint32_t* value) {
        if (Remaining() < 4)
            return false;
        *value = (std::uint32_t{at_[0]} << 24) | (std::uint32_t{at_[1]} << 16) |
                 (std::uint32_t{at_[2]} << 8) | std::uint32_t{at_[3]};
        at_ += 4;
        return true;
    }
    bool Bytes(void* out, std::size_t count) {
        if (Remaining() < count)
            return false;
        if (count > 0)
            std::memcpy(out, at_, count);
        at_ += count;
        return true;
    }
    bool Skip(std::size_t count) {
        if (Remaining() < count)
            return false;
        at_ += count;
        return true;
    }
    // Reads a C-string, keeping at most size - 1 characters in `out` (always NUL-terminated).
    // The NUL must lie before the end.
    bool String(char* out, std::size_t size) {
        const void* nul = std::memchr(at_, 0, Remaining());
        if (nul == nullptr)
            return false;
        const auto length = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - at_);
        Keep(out, size, length);
        at_ += length + 1;
        return true;
    }
    template <std::size_t Size>
    bool String(char (&out)[Size]) {
        return String(out, Size);
    }
    // Points `*text` at the next C-string where it lies in the buffer (NUL found before the end).
    bool StringInPlace(const char** text) {
        const void* nul = std::memchr(at_, 0, Remaining());
        if (nul == nullptr)
            return false;
        *text = reinterpret_cast<const char*>(at_);
        at_ = static_cast<const unsigned char*>(nul) + 1;
        return true;
    }
    bool SkipString() {
        char none[1];
        return String(none, 1);
    }
    // Reads all remaining octets as characters, keeping at most size - 1 of them.
    std::size_t Rest(char* out, std::size_t size) {
        const std::size_t kept = Keep(out, size, Remaining());
        at_ = end_;
        return kept;
    }
    // Splits off the next `count` octets as their own reader.
    bool Take(std::size_t count, FieldReader* part) {
        if (Remaining() < count)
            return false;
        *part = FieldReader(at_, at_ + count);
        at_ += count;
        return true;
    }

  private:
    std::size_t Keep(char* out, std::size_t size, std::size_t length) const {
        if (size == 0)
            return 0;
        const std::size_t kept = length < size - 1 ? length : size - 1;
        if (kept > 0)
            std::memcpy(out, at_, kept);
        out[kept] = '\0';
        return kept;
    }

    const unsigned char* at_;
    const unsigned char* end_;
};

}  // namespace ondapost::protocol
