// Request bodies of the eight commands, appended to a new message buffer.
//
// Each builder appends the body only; smsSMPP_Send fills the header. Every text is bounded
// here, whatever the caller passes. Builders return the buffer functions' result codes.
#pragma once

#include <cstdint>
#include <ctime>

#include "protocol/account_record.h"

namespace ondapost::protocol {

struct smsSMPP;

// Longest texts that travel.
inline constexpr std::size_t kMaxAddressLength = 20;
inline constexpr std::size_t kMaxTextLength = 500;
inline constexpr std::size_t kMaxNoticeAddressLength = 49;
inline constexpr std::size_t kMaxPrivateReferenceLength = 15;
inline constexpr std::size_t kMaxDestinationNameLength = 50;

// The program identifier sent when the caller gives none.
inline constexpr char kDefaultProgramId[] = "RFUBRYPLOBNG";

struct LoginRequest {
    const char* companyId = "";
    const char* companyPassword = "";
    const char* programId = kDefaultProgramId;
    const char* userId = "";  // null: sent empty after the buffer's warning
    const char* userPassword = "";
};

// E-mail notice modes of optional parameter 0x1605.
inline constexpr std::uint16_t kNoticeOnError = 1;
inline constexpr std::uint16_t kNoticeOnSuccess = 2;

struct SubmitRequest {
    const char* originator = "";
    const char* destination = "";
    std::uint8_t protocolId = 0;  // 0 SMS, 2 fax message
    bool deferred = false;
    std::time_t deferredTime = 0;
    bool hasValidityEnd = false;
    std::time_t validityEnd = 0;
    std::uint8_t dataCoding = 1;
    const char* text = "";
    std::uint8_t destAddrSubunit = 2;   // 1 display, 2 mobile equipment, 3 SIM, 4 external unit
    std::uint16_t destinationPort = 0;  // 0: not sent
    std::uint16_t sourcePort = 0;       // 0: not sent
    std::uint16_t noticeMode = 0;       // kNoticeOnError | kNoticeOnSuccess; 0: not sent
    const char* noticeAddress = "";
    const char* privateReference = "";  // sent with the name when either is not empty
    const char* destinationName = "";
};

int BuildLoginRequest(smsSMPP* buffer, const LoginRequest& request);
int BuildSubmitRequest(smsSMPP* buffer, const SubmitRequest& request);
// The reference travels as twelve zero-padded digits.
int BuildReadStatusRequest(smsSMPP* buffer, std::int32_t reference);
// The record is sent as given; the caller applies the padding rule of its request.
int BuildAccountRequest(smsSMPP* buffer, const AccountRecord& record);
// `since` 0 sends an empty date.
int BuildProcessedMessageRequest(smsSMPP* buffer, std::uint32_t kind, std::uint32_t key,
                                 std::time_t since);

}  // namespace ondapost::protocol
