// How reply statuses become result codes, and gateway message states the program's states.
#pragma once

#include <cstdint>

namespace ondapost::protocol {

// Result code of a reply status, for each command; a status not listed gives 2.
int LoginResult(std::uint32_t status);
int LogoutResult(std::uint32_t status);
int SendResult(std::uint32_t status);
int ReadStatusResult(std::uint32_t status);
int CreateAccountResult(std::uint32_t status);
int GetAccountInfoResult(std::uint32_t status);
int ModifyAccountResult(std::uint32_t status);
int ProcessedMessageResult(std::uint32_t status);

// The program's message state for a read-status reply's message_state and error_code.
int ReadStatusState(std::uint32_t gatewayState, std::uint32_t errorCode);
// The program's message state for a processed-message reply's state and error code.
int ProcessedMessageState(std::uint32_t gatewayState, std::uint32_t errorCode);

}  // namespace ondapost::protocol
