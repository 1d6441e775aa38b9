// Command ids and optional parameter tags of the gateway command protocol.
#pragma once

#include <cstdint>

namespace ondapost::protocol {

namespace command {
inline constexpr std::uint32_t kLogin = 0x00000009;       // bind_transceiver
inline constexpr std::uint32_t kLogout = 0x00000006;      // unbind
inline constexpr std::uint32_t kSend = 0x00000004;        // submit_sm
inline constexpr std::uint32_t kReadStatus = 0x00000003;  // query_sm
inline constexpr std::uint32_t kCreateAccount = 0x00010201;
inline constexpr std::uint32_t kGetAccountInfo = 0x00010202;
inline constexpr std::uint32_t kModifyAccount = 0x00010203;
inline constexpr std::uint32_t kGetProcessedMessage = 0x00010206;
}  // namespace command

namespace tag {
inline constexpr std::uint16_t kDestAddrSubunit = 0x0005;
inline constexpr std::uint16_t kSourcePort = 0x020A;
inline constexpr std::uint16_t kDestinationPort = 0x020B;
inline constexpr std::uint16_t kMessagePayload = 0x0424;
inline constexpr std::uint16_t kCostOrAccount = 0x1601;  // cost in a send reply, else the record
inline constexpr std::uint16_t kCostAndReference = 0x1602;
inline constexpr std::uint16_t kIgnored = 0x1604;
inline constexpr std::uint16_t kEmailNotice = 0x1605;
inline constexpr std::uint16_t kReferenceAndName = 0x1606;
inline constexpr std::uint16_t kProposedAccount = 0x1609;
}  // namespace tag

}  // namespace ondapost::protocol
