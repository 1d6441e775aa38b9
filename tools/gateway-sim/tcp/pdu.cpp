/*
 * Encodes and decodes the gateway's PDUs, all big-endian: DecodeHeader reads the four header
 * longs, BodyReader takes fields off a request body behind one lasting failure flag, PduWriter
 * appends reply fields, and EncodePdu puts a 16-octet header with the computed length in front of
 * a body.
 */
#include "gateway-sim/tcp/pdu.h"

namespace gateway_sim {
namespace {

// The caller must leave four octets at `at`; the octets 00 00 00 10 give 16.
uint32_t LongAt(std::span<const uint8_t> octets, size_t at) {
    return uint32_t{octets[at]} << 24 | uint32_t{octets[at + 1]} << 16 |
           uint32_t{octets[at + 2]} << 8 | uint32_t{octets[at + 3]};
}

void AppendLong(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

PduHeader DecodeHeader(std::span<const uint8_t, kHeaderSize> octets) {
    return {LongAt(octets, 0), LongAt(octets, 4), LongAt(octets, 8), LongAt(octets, 12)};
}

// Only checks the length; the calling read moves position_ forward. After one failure, every later
// read fails even when enough octets remain.
bool BodyReader::Take(size_t count) {
    if (failed_ || remaining() < count) {
        failed_ = true;
        return false;
    }
    return true;
}

std::optional<uint8_t> BodyReader::Octet() {
    if (!Take(1))
        return std::nullopt;
    return body_[position_++];
}

std::optional<uint16_t> BodyReader::Short() {
    if (!Take(2))
        return std::nullopt;
    const auto value = static_cast<uint16_t>(body_[position_] << 8 | body_[position_ + 1]);
    position_ += 2;
    return value;
}

std::optional<uint32_t> BodyReader::Long() {
    if (!Take(4))
        return std::nullopt;
    const uint32_t value = LongAt(body_, position_);
    position_ += 4;
    return value;
}

std::optional<std::string> BodyReader::Bytes(size_t count) {
    if (!Take(count))
        return std::nullopt;
    std::string octets(reinterpret_cast<const char*>(body_.data() + position_), count);
    position_ += count;
    return octets;
}

// The NUL may sit at most max_length octets in, so the scan covers max_length + 1 octets. With
// max_length 5, "hello" then NUL passes, while a sixth character before the NUL fails. The NUL is
// consumed but left out of the result.
std::optional<std::string> BodyReader::CString(size_t max_length) {
    if (failed_)
        return std::nullopt;
    const size_t limit = std::min(remaining(), max_length + 1);
    for (size_t i = 0; i < limit; ++i) {
        if (body_[position_ + i] == 0) {
            std::string text(reinterpret_cast<const char*>(body_.data() + position_), i);
            position_ += i + 1;
            return text;
        }
    }
    // The limit or the body ran out with no NUL, so the reader fails for good and the position
    // does not move.
    failed_ = true;
    return std::nullopt;
}

void PduWriter::Short(uint16_t value) {
    body_.push_back(static_cast<uint8_t>(value >> 8));
    body_.push_back(static_cast<uint8_t>(value));
}

void PduWriter::Long(uint32_t value) {
    AppendLong(body_, value);
}

void PduWriter::Bytes(std::string_view octets) {
    body_.insert(body_.end(), octets.begin(), octets.end());
}

void PduWriter::CString(std::string_view text) {
    Bytes(text);
    body_.push_back(0);
}

void PduWriter::Tlv(uint16_t tag, std::string_view value) {
    // Values longer than 65535 octets are cut, so the length field always matches the octets
    // written.
    value = value.substr(0, 0xFFFF);  // the length is a short
    Short(tag);
    Short(static_cast<uint16_t>(value.size()));
    Bytes(value);
}

std::string BigEndianShort(uint16_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string BigEndianLong(uint32_t value) {
    return BigEndianShort(static_cast<uint16_t>(value >> 16)) +
           BigEndianShort(static_cast<uint16_t>(value & 0xFFFF));
}

std::vector<uint8_t> EncodePdu(uint32_t command_id, uint32_t command_status,
                               uint32_t sequence_number, std::span<const uint8_t> body) {
    std::vector<uint8_t> pdu;
    pdu.reserve(kHeaderSize + body.size());
    // The length counts the header too, so a 5-octet body gives 21.
    AppendLong(pdu, static_cast<uint32_t>(kHeaderSize + body.size()));
    AppendLong(pdu, command_id);
    AppendLong(pdu, command_status);
    AppendLong(pdu, sequence_number);
    pdu.insert(pdu.end(), body.begin(), body.end());
    return pdu;
}

}  // namespace gateway_sim
