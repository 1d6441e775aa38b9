// The TCP side's command handling: one request PDU in, one reply out, against the shared
// gateway. No sockets here, so it can be driven directly (and fuzzed).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/pdu.h"

namespace gateway_sim {

namespace command {
inline constexpr uint32_t kLogin = 0x00000009;
inline constexpr uint32_t kLogout = 0x00000006;
inline constexpr uint32_t kSend = 0x00000004;
inline constexpr uint32_t kReadStatus = 0x00000003;
inline constexpr uint32_t kCreateAccount = 0x00010201;
inline constexpr uint32_t kGetAccountInfo = 0x00010202;
inline constexpr uint32_t kModifyAccount = 0x00010203;
inline constexpr uint32_t kGetProcessedMessage = 0x00010206;
// A reply's command_id is its request's with this bit set; an unknown request gets
// generic_nack, which is this bit alone.
inline constexpr uint32_t kReplyBit = 0x80000000;
}  // namespace command

namespace tag {
inline constexpr uint16_t kDestAddrSubunit = 0x0005;
inline constexpr uint16_t kSourcePort = 0x020A;
inline constexpr uint16_t kDestinationPort = 0x020B;
inline constexpr uint16_t kMessagePayload = 0x0424;
inline constexpr uint16_t kCostOrAccount = 0x1601;  // cost in a send reply, else the record
inline constexpr uint16_t kMessageInfo = 0x1602;
inline constexpr uint16_t kEmailNotice = 0x1605;
inline constexpr uint16_t kReferenceAndName = 0x1606;
inline constexpr uint16_t kCreateReply = 0x1609;
}  // namespace tag

// command_status values the gateway answers.
namespace status {
inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kMalformed = 1;  // the request body could not be read
inline constexpr uint32_t kUnknownCommand = 3;
inline constexpr uint32_t kActivated = 1033;  // the login's second success kind
}  // namespace status

// The command_status that carries an outcome.
uint32_t StatusFor(Outcome outcome);

struct TcpOptions {
    // The send reply gives the cost in 0x1602 (with the reference) instead of 0x1601.
    bool send_cost_in_1602 = false;
    // The create reply carries the new password too. Off by default: the password only
    // reaches the account's phone, which is what makes the first login an activation.
    bool password_in_create_reply = false;
};

struct Reply {
    uint32_t command_id = 0;
    uint32_t status = 0;
    uint32_t sequence_number = 0;
    std::vector<uint8_t> body;
    // Where the body's first optional parameter ends, when it has one.
    std::optional<size_t> first_tlv_end;
};

// Runs one request for the connection whose login state is `session`.
Reply HandleRequest(Gateway& gateway, Session& session, const PduHeader& header,
                    std::span<const uint8_t> body, const TcpOptions& options = {});

}  // namespace gateway_sim
