// Hand-written wire bytes for the tests: big-endian integers, C-strings, raw characters and a
// PDU header whose length is counted from the bytes written here. The protocol's and the
// library's tests chain a Wire; the local gateway's tests spell bodies as text with the short
// forms of pdu_text, written with the same builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
    // The same octets as characters.
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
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

// Short spellings of PDU bodies as text.
namespace pdu_text {

// Big-endian fields.
inline std::string Be16(std::uint16_t value) {
    return Wire().u16(value).text();
}
inline std::string Be32(std::uint32_t value) {
    return Wire().u32(value).text();
}

// A C-string field: the characters and one NUL.
inline std::string C(const std::string& text) {
    return Wire().str(text).text();
}

// Octet fields.
inline std::string O(std::initializer_list<std::uint8_t> octets) {
    Wire wire;
    for (std::uint8_t octet : octets)
        wire.u8(octet);
    return wire.text();
}

// A PDU: command_length, command_id, command_status 0, sequence_number, then the body.
inline std::string Pdu(std::uint32_t commandId, std::uint32_t sequence, const std::string& body) {
    const Bytes whole = Wire().raw(body).pdu(commandId, 0, sequence);
    return std::string(whole.begin(), whole.end());
}

// An optional parameter: tag, length, value.
inline std::string Tlv(std::uint16_t tag, const std::string& value) {
    return Wire().u16(tag).u16(static_cast<unsigned>(value.size())).raw(value).text();
}

// Text placed in a fixed-width record field, the rest filled with `pad`.
inline void Put(std::string& record, std::size_t offset, const std::string& text, std::size_t width,
                char pad) {
    std::string field = text.substr(0, width);
    field.resize(width, pad);
    record.replace(offset, width, field);
}

}  // namespace pdu_text
