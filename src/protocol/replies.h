// Reply readers of the eight commands.
//
// Each reader takes a buffer holding one whole reply (from smsSMPP_Recv or smsSMPP_Load),
// reads its body from the first body octet, and returns the command's result code: the
// reply status through the command's table, or 2 when a field the status calls for is short
// or malformed. Outputs are written only as far as the reply gives them. Optional parameters
// with a tag the reader does not expect are skipped by their length.
#pragma once

#include <cstdint>
#include <ctime>

#include "protocol/account_record.h"

namespace ondapost::protocol {

struct smsSMPP;

struct LoginReply {
    std::int32_t credits = 0;  // the decimal number after "CR=" in system_id; 0 without one
};

struct SubmitReply {
    std::int32_t reference = 0;
    bool hasCost = false;
    std::int32_t cost = 0;
};

struct StatusReply {
    char finalDate[17] = "";  // first 16 characters of final_date
    int state = 0;            // already translated to the program's state codes
    std::int32_t errorCode = 0;
    bool hasCost = false;
    std::int32_t cost = 0;
    char privateReference[15] = "";
    char destinationName[50] = "";
};

struct CreateAccountReply {
    char proposedUserId[20] = "";
    char message[80] = "";
    char password[10] = "";
};

struct ProcessedMessage {
    char originator[20] = "";
    char destination[20] = "";
    std::time_t scheduleTime = 0;  // 0: none
    std::time_t validityEnd = 0;
    char finalDate[18] = "";
    std::uint32_t reference = 0;
    int state = 0;  // translated to the program's state codes
    std::int32_t errorCode = 0;
    std::uint16_t sourcePort = 0;
    std::uint16_t destinationPort = 0;
    char text[501] = "";
    std::int32_t textLength = 0;
    bool hasCost = false;
    std::int32_t cost = 0;
    std::uint16_t noticeMode = 0;  // 1 on error, 2 on success, 3 both; 0 when not given
    char noticeAddress[50] = "";
    char privateReference[15] = "";
    char destinationName[50] = "";
};

int ReadLoginReply(smsSMPP* buffer, LoginReply* reply);
int ReadLogoutReply(smsSMPP* buffer);
int ReadSubmitReply(smsSMPP* buffer, SubmitReply* reply);
int ReadStatusReply(smsSMPP* buffer, StatusReply* reply);
// Account replies: a record in the reply replaces `record` (trailing spaces turned to NULs);
// for a create reply the parameters are read whatever the status, and the proposal's
// password, when not empty, also goes into the record's user password. `created` may be null.
int ReadCreateAccountReply(smsSMPP* buffer, AccountRecord* record, CreateAccountReply* created);
int ReadGetAccountInfoReply(smsSMPP* buffer, AccountRecord* record);
int ReadModifyAccountReply(smsSMPP* buffer, AccountRecord* record);
// Gives 2 for an accepted reply without any optional parameter.
int ReadProcessedMessageReply(smsSMPP* buffer, ProcessedMessage* message);

}  // namespace ondapost::protocol
