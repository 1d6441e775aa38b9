// Cuts the octets a link delivers into PDUs. Whatever arrives is untrusted: a header announcing
// more than the reader's bound breaks the stream before anything else is kept, so the buffer
// never holds more than one bounded PDU and what came with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/smpp/pdu.h"

namespace ondapost::transport::smpp {

class PduStream {
  public:
    enum class Step {
        kNeedMore,  // no whole PDU yet
        kPdu,       // one PDU taken
        kBroken,    // the header cannot be framed: nothing more can be read from this stream
    };

    // Where the link appends what it read.
    std::vector<std::uint8_t>* input() { return &buffer_; }

    // Takes the next whole PDU. kPdu: `*pdu` holds at least its header and `*error` the
    // reader's word on the body (kNone, kUnknownCommand, or why it is refused). kBroken:
    // `*error` says why, `*pdu` has the header as far as it was read.
    Step Take(protocol::smpp::Pdu* pdu, protocol::smpp::ReadError* error);

  private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;  // octets before it were taken
    bool broken_ = false;
};

}  // namespace ondapost::transport::smpp
