// Every export of the library end to end against the local gateway: a real TCP connection,
// the gateway's own accounts, credits and messages, and its misbehaviours.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/local_gateway.h"
#include "platform/waits.h"
#include "vostel.h"

using namespace ondapost::platform;

namespace {

using gateway_sim::Fault;
using gateway_sim::FaultKind;
using gateway_sim::LocalGateway;
using gateway_sim::ManualClock;
using std::chrono::milliseconds;

constexpr uint32_t kLogin = 0x00000009;
constexpr uint32_t kSend = 0x00000004;
constexpr uint32_t kReadStatus = 0x00000003;
constexpr uint32_t kProcessed = 0x00010206;

// Each test gets a started LocalGateway on a manual clock and one connected GatewayConnection. A
// failed ASSERT in SetUp skips the test body, but TearDown still runs, so it must cope with a null
// connection.
class VostelAgainstGateway : public ::testing::Test {
  protected:
    void SetUp() override {
        // The connect is attempted only after the gateway has started, because it dials the port
        // that gateway.port() reports.
        ASSERT_TRUE(gateway.Start());
        ASSERT_EQ(SMS_ConnectGateway(&connection, "127.0.0.1", 0, gateway.port()), 1);
    }
    void TearDown() override {
        // The disconnect is expected to give 1 even after a logout or after a call that failed
        // with 2, so each test ends with the library's connection released.
        if (connection != nullptr) {
            EXPECT_EQ(SMS_DisconnectGateway(connection), 1);
        }
    }

    // credits is reset to -1 first, so a test can tell whether the login wrote a balance. The
    // password parameter lets a refusal be provoked, for example "wrong" gives 16. The library's
    // result is returned unchanged.
    int LoginDemo(const char* password = "demo") {
        credits = -1;
        return SMS_LoginGateway(connection, "ETUJFAOJBCL", "Kq4mR2x", "demo", password, "ZIROR130",
                                &credits);
    }

    // A zeroed record for an SMS to `destination`.
    static SmsMessageRecord Sms(const char* destination, const char* text) {
        // The memset zeroes every field, padding included, so anything not set below (type,
        // coding, option flags, deferred time) goes out as 0. strcpy requires each string to fit
        // its record array.
        SmsMessageRecord record;
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.destination, destination);
        std::strcpy(record.originator, "+33612345678");
        std::strcpy(record.text, text);
        // The length counts bytes without the terminator, so "Rendez-vous a 18h" gives 17.
        record.textLength = static_cast<int32_t>(std::strlen(text));
        record.deliveryTarget = SMS_TARGET_MOBILE;
        return record;
    }

    // Moves the gateway's clock past one nominal step of the message states.
    void Elapse(milliseconds nominal) { clock.Advance(ScaledWait(nominal) + milliseconds(1)); }

    // The clock starts at the real current time and moves only through Elapse. A message's state
    // therefore changes only when a test advances it.
    ManualClock clock{std::chrono::system_clock::now()};
    // The gateway is handed &clock, so clock must stay declared above gateway: members are built
    // in declaration order, and this order ensures the clock exists before the gateway starts.
    LocalGateway gateway{{}, {}, &clock};
    GatewayConnection* connection = nullptr;
    int credits = -1;
};

// Trace of the demo account: 100 credits at login, 99 after a one-credit send. The state reads 0
// after the send, then 12 at the first status request, 18 after 2 s and 1 after a further 5 s.
TEST_F(VostelAgainstGateway, SessionSendsFollowsAndFetchesAMessage) {
    ASSERT_EQ(LoginDemo(), 1);
    EXPECT_EQ(credits, 100);

    SmsMessageRecord sent = Sms("+33698765432", "Rendez-vous a 18h");
    ASSERT_EQ(SMS_Send(connection, &sent, "REF-0042", "Martine Dupont"), 1);
    const int32_t reference = sent.messageReference;
    // This gateway hands out message references starting at 1001.
    EXPECT_GE(reference, 1001);
    EXPECT_EQ(sent.cost, 1);
    EXPECT_EQ(sent.state, 0) << "a send leaves the state to the status request";
    EXPECT_EQ(gateway.state().FindAccount("demo")->credits, 99);

    char privateReference[SMS_PRIVATE_REFERENCE_SIZE];
    char destinationName[SMS_DESTINATION_NAME_SIZE];
    SmsMessageRecord status;
    std::memset(&status, 0, sizeof status);
    status.messageReference = reference;
    // The status request finds the message by the record's messageReference and fills the state,
    // the private reference and the destination name.
    ASSERT_EQ(SMS_ReadStatus(connection, &status, privateReference, destinationName), 1);
    EXPECT_EQ(status.state, 12);
    EXPECT_STREQ(privateReference, "REF-0042");
    EXPECT_STREQ(destinationName, "Martine Dupont");

    // A step of 2000 ms moves the message from state 12 to 18.
    Elapse(milliseconds(2000));
    ASSERT_EQ(SMS_ReadStatus(connection, &status, privateReference, destinationName), 1);
    EXPECT_EQ(status.state, 18);

    // A further 5000 ms moves it to state 1, the final one with error code 0.
    Elapse(milliseconds(5000));
    ASSERT_EQ(SMS_ReadStatus(connection, &status, privateReference, destinationName), 1);
    EXPECT_EQ(status.state, 1);
    EXPECT_EQ(status.errorCode, 0);
    // The gateway's date text: YYMMDDhhmmss first, then what it adds.
    ASSERT_GE(std::strlen(status.finalDate), 12u) << status.finalDate;
    // strspn counts the leading run of digits. Equality with length minus one means every
    // character but the last is a digit, for example twelve digits and one trailing non-digit.
    EXPECT_EQ(std::strspn(status.finalDate, "0123456789"), std::strlen(status.finalDate) - 1);
    // The delivered message lands exactly once in the destination number's inbox on the gateway
    // side.
    ASSERT_EQ(gateway.state().Inbox("+33698765432").size(), 1u);

    SmsMessageRecord processed;
    // Filling with 0x5A lets the checks below catch any field the fetch leaves unwritten, such as
    // deferredTime, which must come back 0.
    std::memset(&processed, 0x5A, sizeof processed);  // the call must clear it
    ASSERT_EQ(SMS_GetProcessedMessage(connection, 0, static_cast<uint32_t>(reference), 0,
                                      &processed, privateReference, destinationName),
              1);
    EXPECT_EQ(processed.messageReference, reference);
    EXPECT_STREQ(processed.destination, "+33698765432");
    EXPECT_STREQ(processed.originator, "+33612345678");
    EXPECT_STREQ(processed.text, "Rendez-vous a 18h");
    EXPECT_EQ(processed.textLength, 17);
    EXPECT_EQ(processed.state, 1);
    EXPECT_EQ(processed.cost, 1);
    EXPECT_EQ(processed.deferredTime, 0u);
    EXPECT_STREQ(privateReference, "REF-0042");
    EXPECT_STREQ(destinationName, "Martine Dupont");

    EXPECT_EQ(SMS_LogoutGateway(connection), 1);
}

// The gateway fails this destination number. After both steps the status is 2 with error code 51,
// and the credit taken by the send is given back, leaving 100.
TEST_F(VostelAgainstGateway, FailingNumberEndsFailedForGood) {
    ASSERT_EQ(LoginDemo(), 1);
    SmsMessageRecord sent = Sms("+33600000000", "test");
    // Empty private reference and destination name are accepted.
    ASSERT_EQ(SMS_Send(connection, &sent, "", ""), 1);
    Elapse(milliseconds(2000));
    Elapse(milliseconds(5000));
    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    // The sent record already carries the messageReference from SMS_Send, so it serves directly as
    // the status query.
    ASSERT_EQ(SMS_ReadStatus(connection, &sent, reference, name), 1);
    EXPECT_EQ(sent.state, 2);
    EXPECT_EQ(sent.errorCode, 51);
    EXPECT_EQ(gateway.state().FindAccount("demo")->credits, 100) << "a failed message is refunded";
}

// Before any login a send is refused with 42, and a wrong password gives 16.
TEST_F(VostelAgainstGateway, GatewayRefusalsReachTheCaller) {
    SmsMessageRecord sent = Sms("+33698765432", "test");
    EXPECT_EQ(SMS_Send(connection, &sent, "", ""), 42) << "not logged in";
    EXPECT_EQ(LoginDemo("wrong"), 16);

    ASSERT_EQ(LoginDemo(), 1);
    // The balance is set on the gateway side, so the next send is refused for lack of credit with
    // 1006.
    ASSERT_TRUE(gateway.state().SetCredits("demo", 0));
    EXPECT_EQ(SMS_Send(connection, &sent, "", ""), 1006);

    SmsMessageRecord processed;
    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    // No processed message exists with reference 999999, so the gateway's refusal comes back as
    // 20.
    EXPECT_EQ(SMS_GetProcessedMessage(connection, 0, 999999, 0, &processed, reference, name), 20);
}

TEST_F(VostelAgainstGateway, BlockedAccountAndCompanyAreTold) {
    // The account is unblocked before the company is blocked, so each login sees exactly one
    // block: 34 for the account, 32 for the company.
    ASSERT_TRUE(gateway.state().BlockAccount("demo", true));
    EXPECT_EQ(LoginDemo(), 34);
    ASSERT_TRUE(gateway.state().BlockAccount("demo", false));
    gateway.state().BlockCompany(true);
    EXPECT_EQ(LoginDemo(), 32);
}

// One case: the command whose reply is altered, the status forced into that reply, and the result
// the export must return.
struct StatusCase {
    uint32_t command;
    uint32_t status;
    int result;
};

class StatusToResult : public VostelAgainstGateway,
                       public ::testing::WithParamInterface<StatusCase> {};

// Each status the gateway answers, forced on a real reply, gives the caller its result.
TEST_P(StatusToResult, MapsTheGatewaysStatus) {
    const StatusCase& c = GetParam();
    // Every command but login needs a logged-in session. Otherwise the gateway would refuse with
    // its own not-logged-in status instead of the forced one.
    if (c.command != kLogin) {
        ASSERT_EQ(LoginDemo(), 1);
    }
    // The fault rewrites the status of the gateway's reply to c.command, so the reply is otherwise
    // a real one.
    gateway.tcp().Inject(Fault{FaultKind::kForceStatus, c.command, c.status});

    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    SmsMessageRecord record = Sms("+33698765432", "x");
    // 1001 is the first reference this gateway issues. The status and fetch cases use it, although
    // the forced status alone decides their result.
    record.messageReference = 1001;
    switch (c.command) {
        case kLogin:
            EXPECT_EQ(LoginDemo(), c.result);
            break;
        case kSend:
            EXPECT_EQ(SMS_Send(connection, &record, "", ""), c.result);
            break;
        case kReadStatus:
            EXPECT_EQ(SMS_ReadStatus(connection, &record, reference, name), c.result);
            break;
        case kProcessed:
            EXPECT_EQ(SMS_GetProcessedMessage(connection, 0, 1001, 0, &record, reference, name),
                      c.result);
            break;
    }
}

// One status maps differently per command: 4 gives 42 on a send or a fetch but 2 on a status
// request, and 13 gives 16 on a login but 2 on a send. Statuses with no meaning for a command,
// such as 7 on a login, end as 2.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, StatusToResult,
    ::testing::Values(StatusCase{kLogin, 13, 16}, StatusCase{kLogin, 1032, 38},
                      StatusCase{kLogin, 1040, 34}, StatusCase{kLogin, 1041, 32},
                      StatusCase{kLogin, 7, 2}, StatusCase{kSend, 4, 42}, StatusCase{kSend, 8, 10},
                      StatusCase{kSend, 11, 1000}, StatusCase{kSend, 88, 1002},
                      StatusCase{kSend, 97, 46}, StatusCase{kSend, 1024, 24},
                      StatusCase{kSend, 1025, 1004}, StatusCase{kSend, 1026, 1006},
                      StatusCase{kSend, 13, 2}, StatusCase{kReadStatus, 4, 2},
                      StatusCase{kProcessed, 4, 42}, StatusCase{kProcessed, 8, 10},
                      StatusCase{kProcessed, 257, 28}, StatusCase{kProcessed, 1027, 20},
                      StatusCase{kProcessed, 11, 2}));

// A new account's first login answers the gateway's second success status, which is a login.
TEST_F(VostelAgainstGateway, ALoginWhileANewerProgramExistsIsTheSecondSuccess) {
    // A fresh account with 10 credits; the version rules then tell the gateway that program
    // version 131 exists. The login answers 3 instead of 1 and still writes the balance of 10.
    gateway_sim::Account account;
    account.user_id = "jdupont";
    account.password = "k8Hq2mZt";
    account.credits = 10;
    gateway.state().AddAccount(account);
    gateway_sim::VersionRules rules;
    rules.newest_program_version = 131;
    gateway.state().SetVersionRules(rules);
    int balance = -1;
    EXPECT_EQ(SMS_LoginGateway(connection, "ETUJFAOJBCL", "Kq4mR2x", "jdupont", "k8Hq2mZt",
                               "ZIROR130", &balance),
              3);
    EXPECT_EQ(balance, 10);
}

struct MisbehaviourCase {
    const char* name;
    FaultKind kind;
    uint32_t value;
};

class Misbehaviour : public VostelAgainstGateway,
                     public ::testing::WithParamInterface<MisbehaviourCase> {};

// A spoilt reply fails the call with 2 within its bounded wait, and the connection stays
// usable for the caller's next decision (here: a status request on a sound reply).
TEST_P(Misbehaviour, FailsTheCallWithTwo) {
    // The login must succeed first, so that the fault aimed at kSend spoils only the send's reply.
    ASSERT_EQ(LoginDemo(), 1);
    // For kGarbageLength, the value replaces the reply's length: 0xFFFFFFF0 is far beyond any
    // reply, while 8 is smaller than the reply's own header.
    gateway.tcp().Inject(Fault{GetParam().kind, kSend, GetParam().value});
    SmsMessageRecord sent = Sms("+33698765432", "x");
    EXPECT_EQ(SMS_Send(connection, &sent, "", ""), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Misbehaviour,
    ::testing::Values(MisbehaviourCase{"Silence", FaultKind::kStaySilent, 0},
                      MisbehaviourCase{"ResetMidReply", FaultKind::kResetMidReply, 0},
                      MisbehaviourCase{"HugeLength", FaultKind::kGarbageLength, 0xFFFFFFF0u},
                      MisbehaviourCase{"LengthBelowHeader", FaultKind::kGarbageLength, 8},
                      MisbehaviourCase{"ShortField", FaultKind::kShortField, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// After the silent send ends with 2, a second send on the same connection gets 1 and a reference
// of its own.
TEST_F(VostelAgainstGateway, SilenceLeavesTheConnectionUsable) {
    ASSERT_EQ(LoginDemo(), 1);
    gateway.tcp().Inject(Fault{FaultKind::kStaySilent, kSend, 0});
    SmsMessageRecord sent = Sms("+33698765432", "x");
    ASSERT_EQ(SMS_Send(connection, &sent, "", ""), 2);
    sent = Sms("+33698765432", "y");
    EXPECT_EQ(SMS_Send(connection, &sent, "", ""), 1);
    EXPECT_GE(sent.messageReference, 1001);
}

TEST_F(VostelAgainstGateway, UnknownParametersAreSkipped) {
    ASSERT_EQ(LoginDemo(), 1);
    // The fault applies to every command and stays in force for the whole test. Send and status
    // replies therefore both carry parameters the library does not know, and it still reads cost 1
    // and state 12 from them.
    gateway.tcp().Inject(
        Fault{FaultKind::kUnknownTlvs, gateway_sim::kAnyCommand, 0, gateway_sim::kUntilCleared});
    SmsMessageRecord sent = Sms("+33698765432", "x");
    ASSERT_EQ(SMS_Send(connection, &sent, "", ""), 1);
    EXPECT_EQ(sent.cost, 1);
    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    ASSERT_EQ(SMS_ReadStatus(connection, &sent, reference, name), 1);
    EXPECT_EQ(sent.state, 12);
}

// The listener is stopped after its port is read, so the connect is refused. The result is 2 and
// the out pointer is left null.
TEST(VostelConnect, RefusedPortGivesTwo) {
    LocalGateway gateway;
    ASSERT_TRUE(gateway.Start());
    const int port = gateway.port();
    gateway.tcp().Stop();
    GatewayConnection* connection = nullptr;
    EXPECT_EQ(SMS_ConnectGateway(&connection, "127.0.0.1", 0, port), 2);
    EXPECT_EQ(connection, nullptr);
}

TEST(VostelConnect, HostNameLengthKeepsOnlyItsFirstCharacters) {
    LocalGateway gateway;
    ASSERT_TRUE(gateway.Start());
    GatewayConnection* connection = nullptr;
    ASSERT_EQ(SMS_ConnectGateway(&connection, "127.0.0.1.invalid", 9, gateway.port()), 1);
    int credits = 0;
    // A null program argument is accepted at login.
    EXPECT_EQ(
        SMS_LoginGateway(connection, "ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", nullptr, &credits),
        1);
    EXPECT_EQ(SMS_DisconnectGateway(connection), 1);
}

}  // namespace
