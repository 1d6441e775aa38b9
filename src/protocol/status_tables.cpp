/*
 * Maps gateway reply statuses and message states to the program's codes through fixed tables.
 * Lookup scans a status table linearly, and TranslateState indexes a state table by the gateway's
 * state number. Each exported function only picks its table.
 */
#include "protocol/status_tables.h"

#include <span>

#include "protocol/message_states.h"
#include "protocol/result_codes.h"

namespace ondapost::protocol {

namespace {

struct StatusResult {
    std::uint32_t status;
    int result;
};

// A login tells nothing about the runtime files: the TCP login carries no master file version.
constexpr StatusResult kLogin[] = {{0, 1}, {1033, 3}, {13, 16}, {1032, 38}, {1040, 34}, {1041, 32}};
// Shared by logout, read-status and account-info, so only status 0 maps to success there.
constexpr StatusResult kAcceptedOnly[] = {{0, 1}};
constexpr StatusResult kSend[] = {{0, 1},   {4, 42},    {8, 10},      {11, 1000},  {88, 1002},
                                  {97, 46}, {1024, 24}, {1025, 1004}, {1026, 1006}};
constexpr StatusResult kCreateAccount[] = {{0, 1},     {4, 42},    {8, 10},
                                           {257, 28},  {1029, 40}, {1040, 34},
                                           {1041, 32}, {1042, 52}, {1046, 1008}};
constexpr StatusResult kModifyAccount[] = {{0, 1}, {257, 28}, {1031, 44}};
constexpr StatusResult kProcessedMessage[] = {{0, 1}, {4, 42}, {8, 10}, {257, 28}, {1027, 20}};

// A status absent from the table gives kResultFailed; SendResult(97) gives 46, while SendResult(5)
// gives kResultFailed.
int Lookup(std::span<const StatusResult> table, std::uint32_t status) {
    for (const StatusResult& entry : table) {
        if (entry.status == status)
            return entry.result;
    }
    return kResultFailed;
}

// Message states 1 and 3 delivered, 2 failed for good, 12 handed over, 13 error being retried,
// 18 in transit at the operator.
constexpr int kReadStatusStates[] = {18, 12, 1, 2, 2, 2, 3};
constexpr int kProcessedStates[] = {3, 3, 12, 1, 18, 2, 2};
// A zero state with a nonzero error code means retrying whatever the table holds. Otherwise the
// state indexes the table, and any state past its seven entries is failed. ReadStatusState(2, 0)
// gives 1, ProcessedMessageState(0, 0) gives 3, and ReadStatusState(9, 0) gives kStateFailed.
int TranslateState(std::span<const int> table, std::uint32_t state, std::uint32_t errorCode) {
    if (state == 0 && errorCode != 0)
        return kStateRetrying;
    return state < table.size() ? table[state] : kStateFailed;
}

}  // namespace

int LoginResult(std::uint32_t status) {
    return Lookup(kLogin, status);
}
int LogoutResult(std::uint32_t status) {
    return Lookup(kAcceptedOnly, status);
}
int SendResult(std::uint32_t status) {
    return Lookup(kSend, status);
}
int ReadStatusResult(std::uint32_t status) {
    return Lookup(kAcceptedOnly, status);
}
int CreateAccountResult(std::uint32_t status) {
    return Lookup(kCreateAccount, status);
}
int GetAccountInfoResult(std::uint32_t status) {
    return Lookup(kAcceptedOnly, status);
}
int ModifyAccountResult(std::uint32_t status) {
    return Lookup(kModifyAccount, status);
}
int ProcessedMessageResult(std::uint32_t status) {
    return Lookup(kProcessedMessage, status);
}

int ReadStatusState(std::uint32_t gatewayState, std::uint32_t errorCode) {
    return TranslateState(kReadStatusStates, gatewayState, errorCode);
}

int ProcessedMessageState(std::uint32_t gatewayState, std::uint32_t errorCode) {
    return TranslateState(kProcessedStates, gatewayState, errorCode);
}

}  // namespace ondapost::protocol
