/*
 * Splits the octets in buffer_ into PDUs without erasing each one as it is taken. start_ marks
 * where the untaken part begins, and the vector is compacted only when it empties or a partial PDU
 * must wait. Once a header is refused, the buffer is released and every later Take answers
 * kBroken.
 */
#include "transport/smpp/pdu_stream.h"

namespace ondapost::transport::smpp {

namespace proto = protocol::smpp;

PduStream::Step PduStream::Take(proto::Pdu* pdu, proto::ReadError* error) {
    if (broken_)
        return Step::kBroken;
    const std::size_t held = buffer_.size() - start_;
    if (held < proto::kHeaderSize) {
        if (start_ > 0 && start_ == buffer_.size()) {
            buffer_.clear();
            start_ = 0;
        }
        return Step::kNeedMore;
    }
    const std::uint8_t* data = buffer_.data() + start_;
    *pdu = proto::Pdu{};
    *error = proto::ReadHeader(data, held, &pdu->header);
    if (*error != proto::ReadError::kNone) {
        broken_ = true;
        buffer_.clear();
        buffer_.shrink_to_fit();
        start_ = 0;
        return Step::kBroken;
    }
    const std::size_t length = pdu->header.commandLength;
    if (held < length) {
        // Keep the partial PDU at the front so the buffer does not creep.
        if (start_ > 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
        return Step::kNeedMore;
    }
    *error = proto::ReadPdu(data, length, pdu);
    // The body's error is only reported. The stream still moves past commandLength octets, so the
    // next call reads the next header.
    start_ += length;
    return Step::kPdu;
}

}  // namespace ondapost::transport::smpp
