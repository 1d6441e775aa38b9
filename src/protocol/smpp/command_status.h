// command_status values of the standard SMPP 3.4 provider protocol and their names.
#pragma once

#include <cstdint>

namespace ondapost::protocol::smpp {

inline constexpr std::uint32_t kStatusOk = 0x00;                     // ESME_ROK
inline constexpr std::uint32_t kStatusInvalidMsgLength = 0x01;       // ESME_RINVMSGLEN
inline constexpr std::uint32_t kStatusInvalidCmdLength = 0x02;       // ESME_RINVCMDLEN
inline constexpr std::uint32_t kStatusInvalidCmdId = 0x03;           // ESME_RINVCMDID
inline constexpr std::uint32_t kStatusInvalidBindStatus = 0x04;      // ESME_RINVBNDSTS
inline constexpr std::uint32_t kStatusAlreadyBound = 0x05;           // ESME_RALYBND
inline constexpr std::uint32_t kStatusSystemError = 0x08;            // ESME_RSYSERR
inline constexpr std::uint32_t kStatusInvalidSourceAddr = 0x0A;      // ESME_RINVSRCADR
inline constexpr std::uint32_t kStatusInvalidDestAddr = 0x0B;        // ESME_RINVDSTADR
inline constexpr std::uint32_t kStatusInvalidMessageId = 0x0C;       // ESME_RINVMSGID
inline constexpr std::uint32_t kStatusBindFailed = 0x0D;             // ESME_RBINDFAIL
inline constexpr std::uint32_t kStatusInvalidPassword = 0x0E;        // ESME_RINVPASWD
inline constexpr std::uint32_t kStatusInvalidSystemId = 0x0F;        // ESME_RINVSYSID
inline constexpr std::uint32_t kStatusQueueFull = 0x14;              // ESME_RMSGQFUL
inline constexpr std::uint32_t kStatusThrottled = 0x58;              // ESME_RTHROTTLED
inline constexpr std::uint32_t kStatusQueryFailed = 0x67;            // ESME_RQUERYFAIL
inline constexpr std::uint32_t kStatusInvalidOptionalParams = 0xC0;  // ESME_RINVOPTPARSTREAM
inline constexpr std::uint32_t kStatusInvalidParamLength = 0xC2;     // ESME_RINVPARLEN
inline constexpr std::uint32_t kStatusUnknownError = 0xFF;           // ESME_RUNKNOWNERR

// The standard's name of a status ("ESME_RTHROTTLED"), or null for a value it does not list
// (the 0x400-0x4FF range is each SMSC's own).
const char* CommandStatusName(std::uint32_t status);

// True for the answers that ask the client to slow down and try the message later.
bool IsThrottlingStatus(std::uint32_t status);

}  // namespace ondapost::protocol::smpp
