// The gateway's own PDU codec: a 16-octet big-endian header, then the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gateway_sim {

inline constexpr size_t kHeaderSize = 16;
// No legitimate request comes near this; a larger command_length is garbage.
inline constexpr uint32_t kMaxPduLength = 64 * 1024;

struct PduHeader {
    uint32_t command_length = 0;
    uint32_t command_id = 0;
    uint32_t command_status = 0;
    uint32_t sequence_number = 0;
};

PduHeader DecodeHeader(std::span<const uint8_t, kHeaderSize> octets);

// Reads body fields in order; every read checks the remaining length first, and a failed read
// leaves the reader failed for good, so a caller may read a whole layout and check once.
class BodyReader {
  public:
    explicit BodyReader(std::span<const uint8_t> body) : body_(body) {}

    std::optional<uint8_t> Octet();
    std::optional<uint16_t> Short();
    std::optional<uint32_t> Long();
    std::optional<std::string> Bytes(size_t count);
    // A C-string: the characters up to the NUL, which must come within `max_length` octets.
    std::optional<std::string> CString(size_t max_length);

    bool AtEnd() const { return position_ == body_.size(); }
    bool failed() const { return failed_; }
    size_t remaining() const { return body_.size() - position_; }

  private:
    bool Take(size_t count);

    std::span<const uint8_t> body_;
    size_t position_ = 0;
    bool failed_ = false;
};

// Appends body fields; Finish() puts the header in front.
class PduWriter {
  public:
    void Octet(uint8_t value) { body_.push_back(value); }
    void Short(uint16_t value);
    void Long(uint32_t value);
    void Bytes(std::string_view octets);
    void CString(std::string_view text);  // the characters, then one NUL
    // An optional parameter: tag, length, value.
    void Tlv(uint16_t tag, std::string_view value);

    size_t size() const { return body_.size(); }
    const std::vector<uint8_t>& body() const { return body_; }

  private:
    std::vector<uint8_t> body_;
};

// The bytes of an optional parameter's value, built with the same big-endian helpers.
std::string BigEndianShort(uint16_t value);
std::string BigEndianLong(uint32_t value);

// A whole PDU: header (command_length = 16 + body) and body.
std::vector<uint8_t> EncodePdu(uint32_t command_id, uint32_t command_status,
                               uint32_t sequence_number, std::span<const uint8_t> body);

}  // namespace gateway_sim
