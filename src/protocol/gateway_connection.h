// One TCP connection to the gateway: the socket and the connection's request counter.
//
// vostel creates it at connect time; the desktop program writes its account requests on the
// same socket and advances the same counter, so both sides share the layout of those first two
// fields. What follows them is the protocol code's own bookkeeping, used by both sides through
// the same request and reply functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/message_buffer.h"

namespace ondapost::protocol {

// Room for octets that arrive beyond the reply being read; several typical replies fit.
inline constexpr std::size_t kConnectionInboxSize = 2048;

}  // namespace ondapost::protocol

// The handle of vostel's C interface (vostel.h declares it), so it keeps the global name.
struct GatewayConnection {
    int socket = -1;
    // Sequence number of the next request; 1 on a new connection, advanced after each write.
    std::uint32_t nextSequenceNumber = 1;

    // Set once the stream can no longer be framed (a reply cut short, an oversized reply left
    // unread, a request half written): every later request and reply fails at once.
    bool broken = false;
    // Octets received but not yet taken: [inboxStart, inboxEnd) of inbox. A reply that came
    // in one piece with its header is taken from here without a second read.
    std::size_t inboxStart = 0;
    std::size_t inboxEnd = 0;
    unsigned char inbox[ondapost::protocol::kConnectionInboxSize];
    // The request being built and the reply being read, kept from one exchange to the next
    // so that a round trip allocates nothing.
    ondapost::protocol::smsSMPP request{};
    ondapost::protocol::smsSMPP reply{};

    GatewayConnection() = default;
    ~GatewayConnection() {
        ondapost::protocol::smsSMPP_Release(request), ondapost::protocol::smsSMPP_Release(reply);
    }
    GatewayConnection(const GatewayConnection&) = delete;
    GatewayConnection& operator=(const GatewayConnection&) = delete;
};
