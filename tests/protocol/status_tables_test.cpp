// Reply statuses to result codes, and gateway states to the program's states.
#include "protocol/status_tables.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace ondapost::protocol;

namespace {

// Pairs a status-to-result function with one input and its expected code; command serves only to
// label a failure.
struct StatusCase {
    int (*map)(std::uint32_t);
    const char* command;
    std::uint32_t status;
    int result;
};

// Status 0 gives 1 for every command listed. A status a command does not map gives 2, as with
// login 4 and 1050, send 1033, create 13, info 257, modify 4 and processed 11. The same status can
// differ by command: 4 gives 2 for login but 42 for send.
TEST(StatusTables, EveryCommandsStatusesMapToTheirResults) {
    const StatusCase cases[] = {
        {LoginResult, "login", 0, 1},
        {LoginResult, "login", 1033, 3},
        {LoginResult, "login", 13, 16},
        {LoginResult, "login", 1032, 38},
        {LoginResult, "login", 1040, 34},
        {LoginResult, "login", 1041, 32},
        {LoginResult, "login", 4, 2},
        {LoginResult, "login", 1050, 2},  // not a login status: never "files obsolete"
        {LogoutResult, "logout", 0, 1},
        {LogoutResult, "logout", 4, 2},
        {SendResult, "send", 0, 1},
        {SendResult, "send", 4, 42},
        {SendResult, "send", 8, 10},
        {SendResult, "send", 11, 1000},
        {SendResult, "send", 88, 1002},
        {SendResult, "send", 97, 46},
        {SendResult, "send", 1024, 24},
        {SendResult, "send", 1025, 1004},
        {SendResult, "send", 1026, 1006},
        {SendResult, "send", 1033, 2},
        {ReadStatusResult, "status", 0, 1},
        {ReadStatusResult, "status", 4, 2},
        {CreateAccountResult, "create", 0, 1},
        {CreateAccountResult, "create", 4, 42},
        {CreateAccountResult, "create", 8, 10},
        {CreateAccountResult, "create", 257, 28},
        {CreateAccountResult, "create", 1029, 40},
        {CreateAccountResult, "create", 1040, 34},
        {CreateAccountResult, "create", 1041, 32},
        {CreateAccountResult, "create", 1042, 52},
        {CreateAccountResult, "create", 1046, 1008},
        {CreateAccountResult, "create", 13, 2},
        {GetAccountInfoResult, "info", 0, 1},
        {GetAccountInfoResult, "info", 257, 2},
        {ModifyAccountResult, "modify", 0, 1},
        {ModifyAccountResult, "modify", 257, 28},
        {ModifyAccountResult, "modify", 1031, 44},
        {ModifyAccountResult, "modify", 4, 2},
        {ProcessedMessageResult, "processed", 0, 1},
        {ProcessedMessageResult, "processed", 4, 42},
        {ProcessedMessageResult, "processed", 8, 10},
        {ProcessedMessageResult, "processed", 257, 28},
        {ProcessedMessageResult, "processed", 1027, 20},
        {ProcessedMessageResult, "processed", 11, 2},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(c.map(c.status), c.result) << c.command << " status " << c.status;
    }
}

TEST(StatusTables, ReadStatusStates) {
    // expected[state] is the result for gateway states 0 to 8 when the error code is 0.
    const int expected[] = {18, 12, 1, 2, 2, 2, 3, 2, 2};
    for (std::uint32_t state = 0; state < 9; ++state) {
        EXPECT_EQ(ReadStatusState(state, 0), expected[state]) << state;
    }
    // A state beyond the table, such as 255, gives 2.
    EXPECT_EQ(ReadStatusState(255, 0), 2);
    // A nonzero error code turns state 0 into 13, but leaves other states unchanged, as state 2
    // shows.
    EXPECT_EQ(ReadStatusState(0, 5), 13);
    EXPECT_EQ(ReadStatusState(2, 5), 1) << "an error code only matters with state 0";
}

TEST(StatusTables, ProcessedMessageStates) {
    // Results for states 0 to 7 with no error code; 0xFFFFFFFF, far outside the table, gives 2.
    const int expected[] = {3, 3, 12, 1, 18, 2, 2, 2};
    for (std::uint32_t state = 0; state < 8; ++state) {
        EXPECT_EQ(ProcessedMessageState(state, 0), expected[state]) << state;
    }
    EXPECT_EQ(ProcessedMessageState(0xFFFFFFFF, 0), 2);
    // As with read status, a nonzero error code on state 0 gives 13 instead of 3.
    EXPECT_EQ(ProcessedMessageState(0, 1), 13);
}

}  // namespace
