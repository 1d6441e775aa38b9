// The SMS_ exports of libvostel.so, through vostel.h, against a scripted gateway on the
// loopback: request bytes, results, outputs and record offsets.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "scripted_gateway.h"
#include "support/use_utc.h"
#include "vostel.h"

namespace {

using Action = ScriptedGateway::Action;

// Little-endian bytes of a 32-bit value, for example 123 gives {0x7B, 0, 0, 0}. Record fields are
// compared byte for byte at fixed offsets with these.
Bytes Le32(std::uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

// When given std::string(text, n) with an embedded '\0', the terminator is kept, so a check also
// covers the NUL written after a string field.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// 2026-01-01 00:00:00 and 2026-01-02 00:00:00 UTC.
constexpr std::uint32_t kNewYear = 1767225600;
// kNextDay is kNewYear plus 86400 seconds.
constexpr std::uint32_t kNextDay = 1767312000;

class Exports : public ::testing::Test {
  protected:
    // UseUtc pins time conversion to UTC, so the date texts in the send request and the seconds
    // read back from "260101000000" do not depend on the machine's time zone.
    void SetUp() override { UseUtc(); }
    // Tests that never connected leave connection_ null and skip the disconnect; any other test
    // must be able to disconnect with 1, even after a broken stream.
    void TearDown() override {
        if (connection_ != nullptr) {
            EXPECT_EQ(SMS_DisconnectGateway(connection_), 1);
        }
    }
    // The test fails if the result is not 1 or if no connection came back.
    void Connect(ScriptedGateway& gateway) {
        ASSERT_EQ(SMS_ConnectGateway(&connection_, "127.0.0.1", 0, gateway.port()), 1);
        ASSERT_NE(connection_, nullptr);
    }
    GatewayConnection* connection_ = nullptr;
};

// The fourth reply of the full session, answering the processed-message fetch. Reply commands are
// the request command with the top bit set (0x80010206 answers 0x00010206), and the pdu carries
// status 0 and sequence 4. Its fields are what the record checks after the fetch expect.
Bytes ProcessedReply() {
    return Wire()
        .str("")
        .u8(0)
        .u8(0)
        .str("+33600000000")
        .u8(0)
        .u8(0)
        .str("+33612345678")
        .u8(0)
        .u8(0)
        .u8(0)
        .str("260101000000")
        .str("")
        .str("260101120000")
        .u32(555)
        .u32(0)
        .u32(3)  // delivered
        .u32(0)
        .u8(0)
        .u8(0)
        .u16(0x020B)
        .u16(2)
        .u16(0x0B84)
        .u16(0x020A)
        .u16(2)
        .u16(0x23F0)
        .u16(0x0424)
        .u16(5)
        .raw("Salut")
        .u16(0x1605)
        .u16(8)
        .u16(2)
        .raw("a@b.fr")
        .u16(0x1606)
        .u16(9)
        .str("ref9")
        .str("Ann")
        .u16(0x1602)
        .u16(14)
        .u16(0)
        .u32(0)
        .u32(4)
        .u32(555)
        .pdu(0x80010206, 0, 4);
}

// The gateway replays five replies in order: login, send, status, processed fetch and logout, with
// sequences 1 to 5 matching the requests the library numbers on this connection.
TEST_F(Exports, FullSessionRequestsResultsAndRecordOffsets) {
    // The login reply's status 1033 must give result 3, and its text "SMSGW CR=250" the balance of
    // 250.
    ScriptedGateway gateway({
        {Action::Reply, Wire().str("SMSGW CR=250").pdu(0x80000009, 1033, 1)},
        {Action::Reply, Wire().str("000123").u16(0x1602).u16(14).u16(0).u32(0).u32(2).u32(123).pdu(
                            0x80000004, 0, 2)},
        {Action::Reply, Wire()
                            .str("000000000123")
                            .str("260102153045")
                            .u8(1)
                            .u8(0)
                            .u16(0x1606)
                            .u16(21)
                            .str("ABCDEFGHIJKLMNO")
                            .str("Jean")
                            .u16(0x1602)
                            .u16(14)
                            .u16(0)
                            .u32(0)
                            .u32(3)
                            .u32(123)
                            .pdu(0x80000003, 0, 3)},
        {Action::Reply, ProcessedReply()},
        {Action::Reply, Wire().pdu(0x80000006, 0, 5)},
    });
    // Only the first nine characters name the host.
    ASSERT_EQ(SMS_ConnectGateway(&connection_, "127.0.0.1.invalid", 9, gateway.port()), 1);

    int credits = -1;
    EXPECT_EQ(
        SMS_LoginGateway(connection_, "ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", nullptr, &credits),
        3);
    EXPECT_EQ(credits, 250);

    // The record is value-initialised with {}, so every field not set below is zero.
    SmsMessageRecord message{};
    message.messageType = SMS_TYPE_FAX;
    message.dataCoding = 1;
    std::strcpy(message.originator, "+33600000000");
    std::strcpy(message.destination, "+33612345678");
    message.deliveryTarget = SMS_TARGET_SIM;
    message.destinationPort = 0x0B84;
    message.sourcePort = 0x23F0;
    message.optionFlags = SMS_OPTION_DEFERRED | SMS_OPTION_VALIDITY_END |
                          SMS_OPTION_NOTICE_ON_ERROR | SMS_OPTION_NOTICE_ON_SUCCESS;
    message.deferredTime = kNewYear;
    message.validityEndTime = kNextDay;
    std::strcpy(message.noticeAddress, "ops@example.fr");
    std::strcpy(message.text, "Bonjour");
    message.textLength = 7;
    // 77 is a marker. Offset 108 still holding 77 after the send shows that a send does not write
    // the state.
    message.state = 77;
    // Twenty characters, but request[1] carries only the first 15 ("ABCDEFGHIJKLMNO"). The check
    // after the call shows the caller's array is not modified.
    char reference[] = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(SMS_Send(connection_, &message, reference, "Jean"), 1);
    EXPECT_STREQ(reference, "ABCDEFGHIJKLMNOPQRST") << "the caller's string is left alone";
    // The reply's values land at offset 4 (123) and offset 116 (2).
    EXPECT_EQ(RecordBytes(message, 4, 4), Le32(123));
    EXPECT_EQ(RecordBytes(message, 116, 4), Le32(2));
    EXPECT_EQ(RecordBytes(message, 108, 4), Le32(77)) << "a send does not write the state";

    // Both outputs are filled with "stale" so that the checks prove the status request overwrote
    // them.
    char privateReference[SMS_PRIVATE_REFERENCE_SIZE] = "stale";
    char destinationName[SMS_DESTINATION_NAME_SIZE] = "stale";
    EXPECT_EQ(SMS_ReadStatus(connection_, &message, privateReference, destinationName), 1);
    // Offset 124 receives the reply's 12-character date text and its terminator.
    EXPECT_EQ(RecordBytes(message, 124, 13), Text(std::string("260102153045\0", 13)));
    EXPECT_EQ(RecordBytes(message, 108, 4), Le32(12));
    EXPECT_EQ(RecordBytes(message, 112, 4), Le32(0));
    EXPECT_EQ(RecordBytes(message, 116, 4), Le32(3));
    // The reply's 15-character reference "ABCDEFGHIJKLMNO" comes back as its first 14 characters.
    EXPECT_STREQ(privateReference, "ABCDEFGHIJKLMN");
    EXPECT_STREQ(destinationName, "Jean");

    SmsMessageRecord processed;
    // Filling with 0xEE makes any field the fetch does not write stand out, starting with offset
    // 0, which must read 0.
    std::memset(&processed, 0xEE, sizeof processed);
    // The first two arguments travel as the 32-bit values 1 and 99 at the head of request[3].
    EXPECT_EQ(SMS_GetProcessedMessage(connection_, 1, 99, 0, &processed, privateReference,
                                      destinationName),
              1);
    EXPECT_EQ(RecordBytes(processed, 0, 4), Le32(0)) << "the record is cleared first";
    EXPECT_EQ(RecordBytes(processed, 4, 4), Le32(555));
    EXPECT_EQ(RecordBytes(processed, 8, 13), Text(std::string("+33612345678\0", 13)));
    EXPECT_EQ(RecordBytes(processed, 28, 13), Text(std::string("+33600000000\0", 13)));
    // Offset 68 holds the two ports as little-endian 16-bit values: 0x0B84 from parameter 0x020B,
    // then 0x23F0 from 0x020A.
    EXPECT_EQ(RecordBytes(processed, 68, 4), (Bytes{0x84, 0x0B, 0xF0, 0x23}));
    EXPECT_EQ(RecordBytes(processed, 72, 4), Le32(5));
    EXPECT_EQ(RecordBytes(processed, 96, 4), Le32(0x200000));
    EXPECT_EQ(RecordBytes(processed, 108, 4), Le32(1));
    EXPECT_EQ(RecordBytes(processed, 112, 4), Le32(0));
    EXPECT_EQ(RecordBytes(processed, 116, 4), Le32(4));
    EXPECT_EQ(RecordBytes(processed, 124, 13), Text(std::string("260101120000\0", 13)));
    // "260101000000" read as UTC gives kNewYear, 1767225600.
    EXPECT_EQ(RecordBytes(processed, 144, 4), Le32(kNewYear));
    EXPECT_EQ(RecordBytes(processed, 148, 4), Le32(0));
    EXPECT_EQ(RecordBytes(processed, 152, 7), Text(std::string("a@b.fr\0", 7)));
    EXPECT_EQ(RecordBytes(processed, 202, 6), Text(std::string("Salut\0", 6)));
    EXPECT_EQ(RecordBytes(processed, 703, 1), Bytes{0});
    EXPECT_STREQ(privateReference, "ref9");
    EXPECT_STREQ(destinationName, "Ann");

    EXPECT_EQ(SMS_LogoutGateway(connection_), 1);

    // Every request the library sent is recorded in arrival order and compared byte for byte with
    // its expected encoding.
    const std::vector<Bytes> requests = gateway.Requests();
    ASSERT_EQ(requests.size(), 5u);
    // With a null program argument, the login request carries a fixed string in the program slot;
    // a caller's "prog" goes through as given, as request[0] of the defaults test shows.
    EXPECT_EQ(requests[0], Wire()
                               .str("ETUJFAOJBCL")
                               .str("Kq4mR2x")
                               .str("RFUBRYPLOBNG")
                               .u8(1)
                               .u8(0)
                               .u8(0)
                               .str("")
                               .str("demo")
                               .str("demo")
                               .pdu(0x00000009, 0, 1));
    // Type fax puts 2 in the byte where an SMS puts 0. The deferred and validity times go as UTC
    // date texts. Parameter 0x0005 carries 3 for the SIM target, and the private reference is cut
    // to 15 characters.
    EXPECT_EQ(requests[1], Wire()
                               .str("")
                               .u8(0)
                               .u8(0)
                               .str("+33600000000")
                               .u8(0)
                               .u8(0)
                               .str("+33612345678")
                               .u8(0)
                               .u8(2)
                               .u8(0)
                               .str("26010100000001+")
                               .str("26010200000001+")
                               .u8(0)
                               .u8(0)
                               .u8(1)
                               .u8(0)
                               .u8(0)
                               .u16(0x0424)
                               .u16(7)
                               .raw("Bonjour")
                               .u16(0x0005)
                               .u16(1)
                               .u8(3)
                               .u16(0x020B)
                               .u16(2)
                               .u16(0x0B84)
                               .u16(0x020A)
                               .u16(2)
                               .u16(0x23F0)
                               .u16(0x1605)
                               .u16(16)
                               .u16(3)
                               .raw("ops@example.fr")
                               .u16(0x1606)
                               .u16(21)
                               .str("ABCDEFGHIJKLMNO")
                               .str("Jean")
                               .pdu(0x00000004, 0, 2));
    // The status request carries the reference as twelve zero-padded digits: 123 becomes
    // "000000000123".
    EXPECT_EQ(requests[2], Wire().str("000000000123").u8(0).u8(0).str("").pdu(0x00000003, 0, 3));
    EXPECT_EQ(requests[3], Wire().u32(1).u32(99).str("").pdu(0x00010206, 0, 4));
    // The logout request is a bare header with command 6 and sequence 5.
    EXPECT_EQ(requests[4], Wire().pdu(0x00000006, 0, 5));
}

// Each gateway status must become its result: 1033 on a login gives 3. Statuses with no meaning,
// such as 99 on a login or 3 on a send, give 2.
TEST_F(Exports, LoginAndSendStatusesBecomeTheirResults) {
    const struct {
        std::uint32_t status;
        int result;
    } logins[] = {{0, 1}, {1033, 3}, {13, 16}, {1032, 38}, {1040, 34}, {1041, 32}, {99, 2}},
      sends[] = {{4, 42},    {8, 10},      {11, 1000},   {88, 1002}, {97, 46},
                 {1024, 24}, {1025, 1004}, {1026, 1006}, {3, 2}};
    std::vector<ScriptedGateway::Step> script;
    // ++sequence numbers the replies 1 to 16 in the order the calls below are made, so each reply
    // matches the request it answers.
    std::uint32_t sequence = 0;
    for (const auto& login : logins) {
        script.push_back(
            {Action::Reply, Wire().str("CR=1").pdu(0x80000009, login.status, ++sequence)});
    }
    for (const auto& send : sends) {
        script.push_back({Action::Reply, Wire().pdu(0x80000004, send.status, ++sequence)});
    }
    ScriptedGateway gateway(script);
    Connect(gateway);
    for (const auto& login : logins) {
        int credits = 0;
        EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", "u", "w", "prog", &credits), login.result)
            << "status " << login.status;
    }
    for (const auto& send : sends) {
        SmsMessageRecord message{};
        message.messageReference = 5;
        EXPECT_EQ(SMS_Send(connection_, &message, "", ""), send.result) << "status " << send.status;
        // A refused send leaves messageReference untouched, so the marker 5 survives every status.
        EXPECT_EQ(message.messageReference, 5) << "status " << send.status;
    }
}

// Every argument check runs before anything is written to the socket: each call returns 6, or 14
// for a null host, and the gateway records no request.
TEST_F(Exports, BadArgumentsSendNothing) {
    ScriptedGateway gateway({});
    Connect(gateway);
    SmsMessageRecord message{};
    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    int credits = 0;

    // Data coding 3 is refused for a fax, and message type 5 is refused for any coding.
    message.messageType = SMS_TYPE_FAX;
    message.dataCoding = 3;
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 6);
    message.messageType = 5;
    message.dataCoding = 0;
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 6);
    EXPECT_EQ(SMS_Send(connection_, &message, nullptr, ""), 6);
    EXPECT_EQ(SMS_Send(nullptr, &message, "", ""), 6);
    EXPECT_EQ(SMS_LoginGateway(connection_, nullptr, "p", "u", "w", nullptr, &credits), 6);
    EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", "u", "w", nullptr, nullptr), 6);
    EXPECT_EQ(SMS_ReadStatus(connection_, &message, nullptr, name), 6);
    // The first fetch argument is refused at 3 and at -1, a reference of 0 is refused, and so is a
    // null record.
    EXPECT_EQ(SMS_GetProcessedMessage(connection_, 3, 1, 0, &message, reference, name), 6);
    EXPECT_EQ(SMS_GetProcessedMessage(connection_, -1, 1, 0, &message, reference, name), 6);
    EXPECT_EQ(SMS_GetProcessedMessage(connection_, 0, 0, 0, &message, reference, name), 6);
    EXPECT_EQ(SMS_GetProcessedMessage(connection_, 0, 1, 0, nullptr, reference, name), 6);
    EXPECT_EQ(SMS_LogoutGateway(nullptr), 6);
    EXPECT_EQ(SMS_DisconnectGateway(nullptr), 6);
    EXPECT_TRUE(gateway.Requests().empty());

    GatewayConnection* unused = nullptr;
    EXPECT_EQ(SMS_ConnectGateway(nullptr, "127.0.0.1", 0, gateway.port()), 6);
    EXPECT_EQ(SMS_ConnectGateway(&unused, nullptr, 0, gateway.port()), 14);
    // 70000 is above the largest TCP port, 65535, and the out pointer stays null after all three
    // refusals.
    EXPECT_EQ(SMS_ConnectGateway(&unused, "127.0.0.1", 0, 70000), 6);
    EXPECT_EQ(unused, nullptr);
}

// A null user and password travel as empty strings. Data coding 0 goes as 1, and target 0 goes as
// the flash value 1 in parameter 0x0005.
TEST_F(Exports, DefaultTypeAndCodingAndNullUserTravelAsDefaults) {
    ScriptedGateway gateway({
        {Action::Reply, Wire().str("OK").pdu(0x80000009, 0, 1)},
        {Action::Reply, Wire().str("7").pdu(0x80000004, 0, 2)},
    });
    Connect(gateway);
    int credits = -1;
    // The reply text "OK" carries no CR= value, and the balance comes back as 0.
    EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", nullptr, nullptr, "prog", &credits), 1);
    EXPECT_EQ(credits, 0);
    SmsMessageRecord message{};  // type 0, coding 0, target 0 (flash)
    std::strcpy(message.destination, "+33612345678");
    message.cost = 9;
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 1);
    // The send reply's text "7" becomes messageReference 7.
    EXPECT_EQ(message.messageReference, 7);
    EXPECT_EQ(message.cost, 9) << "no cost in the reply: left as it was";

    const auto requests = gateway.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0],
              Wire().str("c").str("p").str("prog").u8(1).u8(0).u8(0).str("").str("").str("").pdu(
                  9, 0, 1));
    EXPECT_EQ(requests[1], Wire()
                               .str("")
                               .u8(0)
                               .u8(0)
                               .str("")
                               .u8(0)
                               .u8(0)
                               .str("+33612345678")
                               .u8(0)
                               .u8(0)  // protocol_id of an SMS
                               .u8(0)
                               .str("")
                               .str("")
                               .u8(0)
                               .u8(0)
                               .u8(1)  // data coding 0 is sent as 1
                               .u8(0)
                               .u8(0)
                               .u16(0x0424)
                               .u16(0)
                               .u16(0x0005)
                               .u16(1)
                               .u8(1)  // flash message
                               .pdu(4, 0, 2));
}

// The first status request gets no reply and ends with 2. The second reply stops after its first
// field and also ends with 2. The logout, answered with sequence 3, then succeeds, and exactly one
// request per call reaches the gateway.
TEST_F(Exports, SilenceAndAShortFieldLeaveTheConnectionUsable) {
    ScriptedGateway gateway({
        {Action::Silence, {}},
        {Action::Reply, Wire().str("000000000001").pdu(0x80000003, 0, 2)},  // fields missing
        {Action::Reply, Wire().pdu(0x80000006, 0, 3)},
    });
    Connect(gateway);
    SmsMessageRecord message{};
    char reference[SMS_PRIVATE_REFERENCE_SIZE];
    char name[SMS_DESTINATION_NAME_SIZE];
    EXPECT_EQ(SMS_ReadStatus(connection_, &message, reference, name), 2) << "silence";
    EXPECT_EQ(SMS_ReadStatus(connection_, &message, reference, name), 2) << "short field";
    EXPECT_EQ(SMS_LogoutGateway(connection_), 1) << "in step again";
    EXPECT_EQ(gateway.Requests().size(), 3u);
}

// After a timed-out request, its late reply is skipped: the next request takes its own reply,
// so a reference is recorded against the right message and a refusal stays a refusal.
TEST_F(Exports, ALateReplyIsSkippedAndTheRightOneTaken) {
    // Builds a successful send reply whose text is id, answering the given sequence.
    const auto sendReply = [](const char* id, std::uint32_t sequence) {
        return Wire().str(id).pdu(0x80000004, 0, sequence);
    };
    // Joins a late reply and the current one into a single write, so both arrive together.
    const auto both = [](Bytes late, const Bytes& own) {
        late.insert(late.end(), own.begin(), own.end());
        return late;
    };
    // Request 1 times out. Request 2's answer arrives behind the late reply to 1, so the library
    // must skip sequence 1 and take "222". Request 3 times out too, and request 4, the logout,
    // gets status 0x58 behind the late "333".
    ScriptedGateway gateway({
        {Action::Silence, {}},
        {Action::Reply, both(sendReply("111", 1), sendReply("222", 2))},
        {Action::Silence, {}},
        {Action::Reply, both(sendReply("333", 3), Wire().pdu(0x80000006, 0x58, 4))},
    });
    Connect(gateway);
    SmsMessageRecord message{};
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 2);
    ASSERT_EQ(SMS_Send(connection_, &message, "", ""), 1);
    EXPECT_EQ(message.messageReference, 222);
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 2);
    EXPECT_EQ(SMS_LogoutGateway(connection_), 2) << "the gateway refused the logout";
}

// Counts the hook's calls while the connection is broken; it is reset to 0 just before those
// calls.
std::atomic<int> refusedHookCalls{0};

void CountRefusedHook() {
    ++refusedHookCalls;
}

struct UntrustworthyCase {
    const char* name;
    ScriptedGateway::Step step;
};

class UntrustworthyStream : public Exports,
                            public ::testing::WithParamInterface<UntrustworthyCase> {};

// A reply that cannot be framed, or that stops short, leaves the stream out of step: the call
// ends with 2 within one scaled step, however the octets trickle in, and every later call on
// the connection fails at once, without waiting, until it is closed.
TEST_P(UntrustworthyStream, FailsWithTwoAndBreaksTheConnection) {
    // The script holds one step, the login's reply, and nothing more.
    ScriptedGateway gateway({GetParam().step});
    Connect(gateway);
    int credits = 0;
    EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", "u", "w", nullptr, &credits), 2);
    // A drip sends the reply a few octets at a time. Fewer dripped octets than the reply holds
    // shows that the login gave up before the reply was complete.
    if (GetParam().step.action == Action::Drip) {
        EXPECT_LT(gateway.Dripped(), GetParam().step.reply.size()) << "ended at the deadline";
    }
    refusedHookCalls = 0;
    // The counting hook is installed only around the two calls on the broken connection and the
    // previous hook is put back. Zero calls shows that neither call waited.
    const VostelBlockingHook previous = vostel_SetBlockingHook(&CountRefusedHook);
    EXPECT_EQ(SMS_LogoutGateway(connection_), 2);
    SmsMessageRecord message{};
    EXPECT_EQ(SMS_Send(connection_, &message, "", ""), 2);
    vostel_SetBlockingHook(previous);
    EXPECT_EQ(refusedHookCalls.load(), 0) << "refused at once";
}

// 27 octets, one every 50 ms: more than the scaled 60 s step.
const Bytes kLoginReply = Wire().str("SMSGW CR=1").pdu(0x80000009, 0, 1);

// HugeLength is a bare header claiming 0xFFFFFFF0 octets. EndlessDrip puts 60000 octets of filler
// ahead of the header, so no deadline can be met.
INSTANTIATE_TEST_SUITE_P(
    Replies, UntrustworthyStream,
    ::testing::Values(
        UntrustworthyCase{
            "HugeLength",
            {Action::Reply, Wire().u32(0xFFFFFFF0).u32(0x80000009).u32(0).u32(1).body()}},
        UntrustworthyCase{"ResetMidReply", {Action::ResetMidReply, kLoginReply}},
        UntrustworthyCase{"Drip", {Action::Drip, kLoginReply}},
        UntrustworthyCase{"EndlessDrip",
                          {Action::Drip, Wire().bytes(Bytes(60000, 'x')).pdu(0x80000009, 0, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the hook tests: hookCalls counts the hook's runs, and heldGateway is the gateway whose
// withheld reply the hook releases.
std::atomic<int> hookCalls{0};
ScriptedGateway* heldGateway = nullptr;

// The hook counts its runs and, when a gateway is held, releases its reply. A reply awaited with
// this hook installed therefore arrives only after the hook has run.
void CountingHook() {
    ++hookCalls;
    if (heldGateway != nullptr)
        heldGateway->ReleaseHeldReply();
}

TEST_F(Exports, BlockingHookRunsWhileAReplyIsAwaited) {
    // The logout reply is withheld until ReleaseHeldReply. The logout returning 1 shows the hook
    // ran while the library waited.
    ScriptedGateway gateway({{Action::ReplyWhenHooked, Wire().pdu(0x80000006, 0, 1)}});
    Connect(gateway);
    hookCalls = 0;
    // heldGateway is set before the hook is installed and cleared only after it is removed, so the
    // hook never reaches the gateway outside this test.
    heldGateway = &gateway;
    const VostelBlockingHook previous = vostel_SetBlockingHook(&CountingHook);
    EXPECT_EQ(SMS_LogoutGateway(connection_), 1);
    vostel_SetBlockingHook(previous);
    heldGateway = nullptr;
    EXPECT_GE(hookCalls.load(), 1);
}

// heldGateway is null here, so the hook only counts. The failed lookup gives 2, leaves the
// connection null and runs the hook 3 times.
TEST_F(Exports, UnresolvableHostFailsAfterThreePauses) {
    hookCalls = 0;
    const VostelBlockingHook previous = vostel_SetBlockingHook(&CountingHook);
    EXPECT_EQ(SMS_ConnectGateway(&connection_, "no-such-host.invalid", 0, 5000), 2);
    vostel_SetBlockingHook(previous);
    EXPECT_EQ(connection_, nullptr);
    // Each pause runs the hook at least once (the scaled pause is shorter than a slice).
    EXPECT_EQ(hookCalls.load(), 3);
}

struct CollectedReports {
    // One formatted line per report received.
    std::vector<std::string> lines;
};

// The prefix follows the level, "?" for any other level. The user pointer is cast back to the
// CollectedReports registered with the hook.
void CollectReport(int level, const char* message, void* user) {
    const char* prefix = level == VOSTEL_REPORT_ERROR     ? "[ERROR]"
                         : level == VOSTEL_REPORT_WARNING ? "[Warning]"
                                                          : "?";
    static_cast<CollectedReports*>(user)->lines.push_back(std::string(prefix) + " : " + message);
}

// A null user name makes the library report a warning while building the login request. The hook
// gets it as one line through the registered user pointer.
TEST_F(Exports, ReportHookReceivesTheLibrarysReportsWithItsUserPointer) {
    ScriptedGateway gateway({
        {Action::Reply, Wire().str("OK").pdu(0x80000009, 0, 1)},
        {Action::Reply, Wire().str("OK").pdu(0x80000009, 0, 2)},
    });
    Connect(gateway);
    CollectedReports reports;
    vostel_SetReportHook(&CollectReport, &reports);
    int credits = -1;
    EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", nullptr, "w", "prog", &credits), 1);
    vostel_SetReportHook(nullptr, nullptr);
    EXPECT_EQ(reports.lines, std::vector<std::string>{
                                 "[Warning] : smsAddString( ) - Str is NULL, changed to \"\""});
    // Removed: the next report goes to standard error, not to the hook.
    EXPECT_EQ(SMS_LoginGateway(connection_, "c", "p", nullptr, "w", "prog", &credits), 1);
    // With the hook removed, the second login's report is not collected, and the list still holds
    // one line.
    EXPECT_EQ(reports.lines.size(), 1u);
}

TEST_F(Exports, RefusedPortFails) {
    int port = 0;
    {
        // The gateway lives only inside this block; its destructor closes the listener before the
        // connect below.
        ScriptedGateway closed({});
        port = closed.port();
    }  // the listener is gone: connecting is refused
    // The connect to the closed port gives 2, and connection_ stays null, so TearDown skips the
    // disconnect.
    EXPECT_EQ(SMS_ConnectGateway(&connection_, "127.0.0.1", 0, port), 2);
    EXPECT_EQ(connection_, nullptr);
}

}  // namespace
