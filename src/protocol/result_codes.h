// The result codes of the gateway operations: one set for the whole program. vostel.h spells
// the ones its callers see as SMS_RESULT_* macros; the library checks both agree.
#pragma once

namespace ondapost::protocol {

// Codes the program (or vostel) produces itself.
inline constexpr int kResultOk = 1;
inline constexpr int kResultFailed = 2;
inline constexpr int kResultLoginSecondKind = 3;  // logged in, the gateway's second success status
inline constexpr int kResultBadArgument = 6;
inline constexpr int kResultNotConnected = 8;
inline constexpr int kResultUnreachable = 10;  // no way to the gateway (HTTP probe, modem call)
inline constexpr int kResultNoAnswer = 12;     // silence or a malformed answer
inline constexpr int kResultNoHost = 14;
inline constexpr int kResultLinkLost = 22;
inline constexpr int kResultOutOfMemory = 6000;

// Codes the gateway returns.
inline constexpr int kResultSystemError = 10;  // the gateway's own failure; same number as above
inline constexpr int kResultWrongAccount = 16;
inline constexpr int kResultNoMessage = 20;
inline constexpr int kResultOperatorNotConnected = 24;
inline constexpr int kResultNotPermitted = 28;
inline constexpr int kResultCompanyBlocked = 32;
inline constexpr int kResultAccountBlocked = 34;
inline constexpr int kResultProgramObsolete = 38;
inline constexpr int kResultAccountExists = 40;
inline constexpr int kResultNotLoggedIn = 42;
inline constexpr int kResultBadDate = 46;
inline constexpr int kResultNewVersion = 50;  // the runtime files are out of date
inline constexpr int kResultBadDestination = 1000;
inline constexpr int kResultTooManyMessages = 1002;
inline constexpr int kResultSendingNotAllowed = 1004;
inline constexpr int kResultNotEnoughCredits = 1006;

// A login (or an operation that begins with one) that opened the session.
constexpr bool IsLoggedIn(int result) {
    return result == kResultOk || result == kResultLoginSecondKind;
}

}  // namespace ondapost::protocol
