// Requests as they leave on the socket, compared with hand-written PDUs.
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/account_record.h"
#include "protocol/commands.h"
#include "protocol/gateway_requests.h"
#include "socket_pair.h"

using namespace ondapost::protocol;

namespace {

using RequestPdu = GatewayPair;

// 2026-01-01 00:00:00 and 2026-01-02 00:00:00 UTC.
constexpr std::time_t kNewYear = 1767225600;
constexpr std::time_t kNextDay = 1767312000;

// The login body holds the company id, the company password, a fixed program text, the octets 1 0
// 0, an empty string, then the user id and password, with every string NUL-ended. The length 61
// counts each NUL. This first request carries sequence number 1 and leaves 2 as the next.
TEST_F(RequestPdu, LoginCarriesBothAccountsAndTheDefaultProgram) {
    QueueFromGateway(Wire().str("OK CR=10").pdu(0x80000009, 0, 1));
    LoginRequest request;
    request.companyId = "ETUJFAOJBCL";
    request.companyPassword = "Kq4mR2x";
    request.userId = "demo";
    request.userPassword = "pw";
    LoginReply reply;
    EXPECT_EQ(GatewayLogin(&connection_, request, &reply), 1);
    EXPECT_EQ(reply.credits, 10);

    const Bytes expected = Wire()
                               .u32(61)  // 16 + 12 + 8 + 13 + 3 + 1 + 5 + 3
                               .u32(0x00000009)
                               .u32(0)
                               .u32(1)
                               .str("ETUJFAOJBCL")
                               .str("Kq4mR2x")
                               .str("RFUBRYPLOBNG")
                               .u8(1)
                               .u8(0)
                               .u8(0)
                               .str("")
                               .str("demo")
                               .str("pw")
                               .body();
    EXPECT_EQ(WrittenByClient(), expected);
    EXPECT_EQ(connection_.nextSequenceNumber, 2u);
}

// Logout sends only a 16-octet header with command 6 and the current nextSequenceNumber, 7 here.
// The reply carrying 7 is the one accepted.
TEST_F(RequestPdu, LogoutIsAHeaderAlone) {
    connection_.nextSequenceNumber = 7;
    QueueFromGateway(Wire().pdu(0x80000006, 0, 7));
    EXPECT_EQ(GatewayLogout(&connection_), 1);
    EXPECT_EQ(WrittenByClient(), Wire().u32(16).u32(6).u32(0).u32(7).body());
}

// The fixed part of every send request up to and including sm_length.
Wire SendHead(const std::string& originator, const std::string& destination,
              const std::string& scheduled, const std::string& validity) {
    // An empty first string, two octets, the originator, two octets, the destination, three
    // octets, then the schedule and validity texts and five octets. The last of those five,
    // sm_length, is 0, because the text follows in the 0x0424 parameter.
    Wire wire;
    wire.str("").u8(0).u8(0).str(originator).u8(0).u8(0).str(destination);
    wire.u8(0).u8(0).u8(0).str(scheduled).str(validity).u8(0).u8(0).u8(1).u8(0).u8(0);
    return wire;
}

// One case of the parameterized test: a name for the test, a change applied to the default
// request, and the octets expected after the fixed parameters.
struct SendCase {
    const char* name;
    void (*adjust)(SubmitRequest&);
    Bytes optionalTail;  // after 0x0424 and 0x0005
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const SendCase& sendCase, std::ostream* out) {
    *out << sendCase.name;
}

class SendRequestPdu : public GatewayPair, public ::testing::WithParamInterface<SendCase> {};

// Every case sends the same destination and text. 0x0424 carrying the text and 0x0005 carrying 2
// always appear, and any other parameter appears only when the case's adjust function set it.
TEST_P(SendRequestPdu, OptionalParametersAppearOnlyWhenAsked) {
    QueueFromGateway(Wire().str("17").pdu(0x80000004, 0, 1));
    SubmitRequest request;
    request.destination = "+33612345678";
    request.text = "Hello";
    GetParam().adjust(request);
    SubmitReply reply;
    ASSERT_EQ(GatewaySubmit(&connection_, request, &reply), 1);
    EXPECT_EQ(reply.reference, 17);

    Wire body = SendHead("", "+33612345678", "", "");
    body.u16(0x0424).u16(5).raw("Hello").u16(0x0005).u16(1).u8(2).bytes(GetParam().optionalTail);
    EXPECT_EQ(WrittenByClient(), body.pdu(0x00000004, 0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    EachOption, SendRequestPdu,
    ::testing::Values(
        SendCase{"none", [](SubmitRequest&) {}, {}},
        SendCase{"destinationPort", [](SubmitRequest& r) { r.destinationPort = 0x1234; },
                 Wire().u16(0x020B).u16(2).u16(0x1234).body()},
        SendCase{"sourcePort", [](SubmitRequest& r) { r.sourcePort = 0x5678; },
                 Wire().u16(0x020A).u16(2).u16(0x5678).body()},
        SendCase{"bothPortsDestinationFirst",
                 [](SubmitRequest& r) {
                     // With both ports set, the destination port 0x020B is written before the
                     // source port 0x020A.
                     r.sourcePort = 0x5678;
                     r.destinationPort = 0x1234;
                 },
                 Wire().u16(0x020B).u16(2).u16(0x1234).u16(0x020A).u16(2).u16(0x5678).body()},
        SendCase{"noticeOnError",
                 [](SubmitRequest& r) {
                     // kNoticeOnError alone goes out as mode 1. The 0x1605 length 8 is the 2-octet
                     // mode plus the six address octets, with no NUL.
                     r.noticeMode = kNoticeOnError;
                     r.noticeAddress = "a@b.fr";
                 },
                 Wire().u16(0x1605).u16(8).u16(1).raw("a@b.fr").body()},
        SendCase{"noticeBoth",
                 [](SubmitRequest& r) {
                     // Both flags together give mode 3.
                     r.noticeMode = kNoticeOnError | kNoticeOnSuccess;
                     r.noticeAddress = "a@b.fr";
                 },
                 Wire().u16(0x1605).u16(8).u16(3).raw("a@b.fr").body()},
        SendCase{"referenceCutTo15",
                 [](SubmitRequest& r) { r.privateReference = "ABCDEFGHIJKLMNOPQRST"; },
                 Wire().u16(0x1606).u16(17).str("ABCDEFGHIJKLMNO").str("").body()},
        SendCase{"nameOnly", [](SubmitRequest& r) { r.destinationName = "Jean"; },
                 Wire().u16(0x1606).u16(6).str("").str("Jean").body()},
        SendCase{"nameCutTo50",
                 [](SubmitRequest& r) {
                     // The 55-character name keeps 50 characters. The 0x1606 length 54 is "42"
                     // with its NUL (3) plus the 50 kept characters with their NUL (51).
                     r.privateReference = "42";
                     r.destinationName = "0123456789012345678901234567890123456789012345678901234";
                 },
                 Wire()
                     .u16(0x1606)
                     .u16(54)
                     .str("42")
                     .str("01234567890123456789012345678901234567890123456789")
                     .body()}),
    [](const auto& info) { return std::string(info.param.name); });

// The deferred time and the validity end become date texts in the form FormatDateText writes.
// protocolId 2 is the middle one of the three octets after the destination. 0x0005 carries 1 here
// instead of the default 2.
TEST_F(RequestPdu, SendWithDatesFaxCodingAndTarget) {
    QueueFromGateway(Wire().str("1").pdu(0x80000004, 0, 1));
    SubmitRequest request;
    request.originator = "+33600000000";
    request.destination = "+33612345678";
    request.protocolId = 2;
    request.deferred = true;
    request.deferredTime = kNewYear;
    request.hasValidityEnd = true;
    request.validityEnd = kNextDay;
    request.dataCoding = 1;
    request.text = "Hi";
    request.destAddrSubunit = 1;
    SubmitReply reply;
    ASSERT_EQ(GatewaySubmit(&connection_, request, &reply), 1);

    Wire body;
    body.str("").u8(0).u8(0).str("+33600000000").u8(0).u8(0).str("+33612345678");
    body.u8(0).u8(2).u8(0).str("26010100000001+").str("26010200000001+");
    body.u8(0).u8(0).u8(1).u8(0).u8(0);
    body.u16(0x0424).u16(2).raw("Hi").u16(0x0005).u16(1).u8(1);
    EXPECT_EQ(WrittenByClient(), body.pdu(4, 0, 1));
}

// The destination is cut to its first 20 characters, and the 600-character text to 500. The 0x0424
// length follows the cut.
TEST_F(RequestPdu, LongAddressesAndTextAreCut) {
    QueueFromGateway(Wire().str("1").pdu(0x80000004, 0, 1));
    const std::string text(600, 'x');
    SubmitRequest request;
    request.destination = "123456789012345678901234";
    request.text = text.c_str();
    SubmitReply reply;
    ASSERT_EQ(GatewaySubmit(&connection_, request, &reply), 1);
    Wire body = SendHead("", "12345678901234567890", "", "");
    body.u16(0x0424).u16(500).raw(std::string(500, 'x')).u16(0x0005).u16(1).u8(2);
    EXPECT_EQ(WrittenByClient(), body.pdu(4, 0, 1));
}

// The message reference goes out as twelve zero-padded digits, then two zero octets and an empty
// string: 16 + 13 + 2 + 1 = 32 octets.
TEST_F(RequestPdu, ReadStatusSendsTwelveDigits) {
    QueueFromGateway(Wire().str("").str("").u8(0).u8(0).pdu(0x80000003, 0, 1));
    StatusReply reply;
    EXPECT_EQ(GatewayReadStatus(&connection_, 42, &reply), 1);
    EXPECT_EQ(WrittenByClient(),
              Wire().u32(32).u32(3).u32(0).u32(1).str("000000000042").u8(0).u8(0).str("").body());
}

TEST_F(RequestPdu, ProcessedMessageWithAndWithoutSince) {
    // Each refusal answers its own request: replies are matched by sequence number.
    QueueFromGateway(Wire().pdu(0x80010206, 1027, 1));
    ProcessedMessage message;
    // The body is the first 4-octet value, then the second, then an empty text because the since
    // time is 0. Status 1027 gives 20.
    EXPECT_EQ(GatewayGetProcessedMessage(&connection_, 1, 7, 0, &message), 20);
    EXPECT_EQ(WrittenByClient(), Wire().u32(1).u32(7).str("").pdu(0x00010206, 0, 1));

    QueueFromGateway(Wire().pdu(0x80010206, 1027, 2));
    // A nonzero since time goes out as a date text. This second request carries sequence number 2,
    // so the reply numbered 2 is the one matched.
    EXPECT_EQ(GatewayGetProcessedMessage(&connection_, 2, 0xDEADBEEF, kNewYear, &message), 20);
    EXPECT_EQ(WrittenByClient(),
              Wire().u32(2).u32(0xDEADBEEF).str("26010100000001+").pdu(0x00010206, 0, 2));
}

// A 1260-octet record written by hand: the given texts at their offsets, zeros elsewhere.
struct HandRecord {
    // 1260 zero octets, so that fields the test does not set compare as NULs.
    Bytes octets = Bytes(1260, 0);
    // Copies the text without its NUL and returns the record, so that calls can be chained.
    HandRecord& at(std::size_t offset, const std::string& text) {
        std::memcpy(octets.data() + offset, text.data(), text.size());
        return *this;
    }
};

// companyId, userId, companyPassword and userPassword go out padded with spaces to 20, 20, 10 and
// 10 octets, even when empty. lastName, unused140 and countryPrefix lose their trailing spaces.
// The language 0x0102 is written low octet first as 02 01 at 1236. The reply carries no record, so
// the caller's record stays as it was.
TEST_F(RequestPdu, CreateAccountPadsIdentityWithSpacesAndTrimsDetails) {
    QueueFromGateway(Wire().pdu(0x80010201, 0, 1));
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.companyId, "ETUJFAOJBCL");
    SetAccountField(record.companyPassword, "Kq4mR2x");
    SetAccountField(record.userId, "jdupont");
    SetAccountField(record.lastName, "Dupont  ");
    SetAccountField(record.unused140, "x ");
    SetAccountField(record.countryPrefix, "33  ");
    SetAccountField(record.referrerCode, "R1  ");  // beyond offset 607: left as it is
    SetAccountField(record.programId, kCreateAccountProgramId);
    record.language = 0x0102;
    const AccountRecord before = record;
    EXPECT_EQ(GatewayCreateAccount(&connection_, &record, nullptr), 1);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "no record in the reply";

    HandRecord expected;
    expected.at(0, "ETUJFAOJBCL         ")
        .at(20, "jdupont             ")
        .at(40, "Kq4mR2x   ")
        .at(50, "          ")
        .at(100, "Dupont")
        .at(140, "x")
        .at(568, "33")
        .at(608, "R1  ")
        .at(628, "PXNNZQMNMM")
        .at(1236, std::string("\x02\x01", 2));
    EXPECT_EQ(WrittenByClient(),
              Wire().u16(0x1601).u16(1260).bytes(expected.octets).pdu(0x00010201, 0, 1));
}

// The four texts are placed with NUL padding, not spaces: companyId at 0, userId at 20,
// companyPassword at 40 and userPassword at 50.
TEST_F(RequestPdu, GetAccountInfoSendsANulPaddedIdentity) {
    QueueFromGateway(Wire().pdu(0x80010202, 0, 1));
    AccountRecord record = EmptyAccountRecord();
    EXPECT_EQ(GatewayGetAccountInfo(&connection_, "ETUJFAOJBCL", "Kq4mR2x", "demo", "pw", &record),
              1);
    HandRecord expected;
    expected.at(0, "ETUJFAOJBCL").at(20, "demo").at(40, "Kq4mR2x").at(50, "pw");
    EXPECT_EQ(WrittenByClient(),
              Wire().u16(0x1601).u16(1260).bytes(expected.octets).pdu(0x00010202, 0, 1));
}

// The same space padding as account creation applies, so the empty userId and companyPassword
// still go out as spaces. The email at 518 loses its trailing spaces. Status 1031 gives 44.
TEST_F(RequestPdu, ModifyAccountUsesTheSamePadding) {
    QueueFromGateway(Wire().pdu(0x80010203, 1031, 1));
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.companyId, "C");
    SetAccountField(record.userPassword, "p");
    SetAccountField(record.email, "a@b.fr   ");
    EXPECT_EQ(GatewayModifyAccount(&connection_, &record), 44);
    HandRecord expected;
    expected.at(0, "C" + std::string(19, ' '))
        .at(20, std::string(20, ' '))
        .at(40, std::string(10, ' '))
        .at(50, "p" + std::string(9, ' '))
        .at(518, "a@b.fr");
    EXPECT_EQ(WrittenByClient(),
              Wire().u16(0x1601).u16(1260).bytes(expected.octets).pdu(0x00010203, 0, 1));
}

// A refused login (status 13, result 16) and a refused send (status 8, result 10) still use up
// their sequence numbers. The logout therefore carries 3, and 4 is next.
TEST_F(RequestPdu, SequenceNumbersRunAcrossCommandsAndFailures) {
    QueueFromGateway(Wire().str("x").pdu(0x80000009, 13, 1));  // refused login
    QueueFromGateway(Wire().pdu(0x80000004, 8, 2));            // refused send
    QueueFromGateway(Wire().pdu(0x80000006, 0, 3));
    LoginReply login;
    EXPECT_EQ(GatewayLogin(&connection_, LoginRequest{}, &login), 16);
    SubmitReply submit;
    EXPECT_EQ(GatewaySubmit(&connection_, SubmitRequest{}, &submit), 10);
    EXPECT_EQ(GatewayLogout(&connection_), 1);
    const Bytes written = WrittenByClient();
    // Sequence numbers sit at offset 12 of each PDU; walk the PDUs by their lengths.
    std::vector<unsigned> sequences;
    // Takes the low 16 bits of each big-endian length and the low octet of each sequence number.
    // Both are enough for the small values written here.
    for (std::size_t at = 0; at + 16 <= written.size();) {
        const unsigned length = (written[at + 2] << 8) | written[at + 3];
        sequences.push_back(written[at + 15]);
        at += length;
    }
    EXPECT_EQ(sequences, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(connection_.nextSequenceNumber, 4u);
}

}  // namespace
