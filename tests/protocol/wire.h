// Hand-written wire bytes for the tests: big-endian integers, C-strings, raw characters and a
// PDU header whose length is counted from the bytes written here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

class Wire {
  public:
    Wire& u8(unsigned value) {
        bytes_.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    Wire& u16(unsigned value) { return u8(value >> 8).u8(value); }
    Wire& u32(std::uint32_t value) { return u16(value >> 16).u16(value & 0xFFFF); }
    // Characters without a NUL.
    Wire& raw(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // Characters and their NUL.
    Wire& str(const std::string& text) { return raw(text).u8(0); }
    Wire& bytes(const Bytes& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    Bytes body() const { return bytes_; }
    // The whole PDU: header (length counted here, status, sequence) then the body.
    Bytes pdu(std::uint32_t commandId, std::uint32_t status, std::uint32_t sequence) const {
        Wire whole;
        whole.u32(static_cast<std::uint32_t>(16 + bytes_.size()))
            .u32(commandId)
            .u32(status)
            .u32(sequence);
        return whole.bytes(bytes_).body();
    }

  private:
    Bytes bytes_;
};

// Date texts are local time; the tests pin the zone so their vectors are fixed.
inline void UseUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}
