// Reading the command script's answers: a small HTML-like document whose elements under
// HTML/BODY carry the result (SMSRESULT) and the command's values.
//
// Each reader takes the NUL-terminated reply text and returns the operation's result: the
// SMSRESULT number as it came, or 10 when the answer holds no SMSRESULT (no reply, a reply
// that is not such a document). Outputs are written only as the reader describes.
#pragma once

#include <cstddef>
#include <ctime>

#include "transport/account_details.h"

namespace ondapost::transport {

inline constexpr int kHttpNoAnswer = 10;
inline constexpr int kHttpProbeAnswer = 6;  // what the script answers a bare probe
inline constexpr std::size_t kSessionIdSize = 101;
inline constexpr std::size_t kProposedUserIdSize = 21;

// 1 when SMSRESULT is 6, else 10.
int ReadProbeAnswer(const char* reply);

// Logout and ModifyAccount: the SMSRESULT alone.
int ReadResultAnswer(const char* reply);

struct LoginAnswer {
    char sessionId[kSessionIdSize] = "";
    int credits = 0;
};
// On 1 or 3, SESSIONID must be present (else 2); CREDITS is 0 when absent.
int ReadLoginAnswer(const char* reply, LoginAnswer* answer);

struct SendAnswer {
    int reference = 0;
    int state = 0;
    int errorCode = 0;
    int cost = 0;
};
// MSGREF on 1; MSGSTATE, MSGERROR and MSGCOST whenever SMSRESULT is present.
int ReadSendAnswer(const char* reply, SendAnswer* answer);

struct StatusAnswer {
    int state = 0;
    int errorCode = 0;
    std::time_t finalDate = 0;  // 0 when the answer gives none
};
// On 1: MSGSTATE, MSGERROR, and MSGFINALDATE "dd/mm/yyyy - hh:mm" in local time, used only
// when all five numbers are there and make a date.
int ReadStatusAnswer(const char* reply, StatusAnswer* answer);

// On 40 (identifier taken): PROPOSEDUSERID, at most 20 characters.
int ReadCreateAccountAnswer(const char* reply, char (&proposedUserId)[kProposedUserIdSize]);

// On 1: the account's details (the two account numbers are not given: 0).
int ReadAccountInfoAnswer(const char* reply, AccountDetails* details);

}  // namespace ondapost::transport
