// Reply readers on hand-written reply bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "loaded_reply.h"
#include "protocol/date_text.h"
#include "protocol/replies.h"
#include "support/use_utc.h"

using namespace ondapost::protocol;

namespace {

// Credits are the digits after "CR=" anywhere in the system_id, even after 400 other characters.
// With no "CR=" or no digits after it, credits are 0. A status of 1033 gives 3, yet the credits
// are still filled.
TEST(LoginReplyReader, CreditsComeFromTheNumberAfterCR) {
    const std::string longSystemId = std::string(400, 'x') + " CR=42";
    struct Case {
        std::uint32_t status;
        const char* systemId;
        int result;
        int credits;
    };
    const Case cases[] = {
        {0, "SMSGW CR=125 V2", 1, 125},
        {1033, "CR=7", 3, 7},
        {0, "WELCOME", 1, 0},
        {0, "CR=", 1, 0},
        {0, longSystemId.c_str(), 1, 42},
    };
    for (const Case& c : cases) {
        auto buffer = LoadedReply(Wire().str(c.systemId).pdu(0x80000009, c.status, 1));
        LoginReply reply;
        // Set to -1 so that every case, the zero cases included, proves the reader wrote credits.
        reply.credits = -1;
        EXPECT_EQ(ReadLoginReply(buffer.get(), &reply), c.result) << c.systemId;
        EXPECT_EQ(reply.credits, c.credits) << c.systemId;
    }
}

TEST(LoginReplyReader, AcceptedWithoutSystemIdFails) {
    LoginReply reply;
    // Status 0 with an empty body means there is no system_id string to read, so the result is 2.
    EXPECT_EQ(ReadLoginReply(LoadedReply(Wire().pdu(0x80000009, 0, 1)).get(), &reply), 2);
    // A system_id whose NUL is missing is a short field too.
    EXPECT_EQ(ReadLoginReply(LoadedReply(Wire().raw("CR=5").pdu(0x80000009, 0, 1)).get(), &reply),
              2);
    // A refused login is not read at all.
    EXPECT_EQ(ReadLoginReply(LoadedReply(Wire().pdu(0x80000009, 1040, 1)).get(), &reply), 34);
}

// The message id text becomes the reference. A cost comes only from a first parameter tagged
// 0x1601, whose 4-octet value is the cost, or 0x1602, whose cost is the 4-octet word at offset 6
// of its 14 octets: 5 here, not 9. Any other first tag ends the reading with 1 and no cost. A
// short value, a length past the body or half a tag gives 2, but the reference already read is
// kept.
TEST(SubmitReplyReader, ReferenceAndTheCostOfTheFirstParameterOnly) {
    struct Case {
        const char* name;
        Bytes body;
        int result;
        int reference;
        bool hasCost;
        int cost;
    };
    const Case cases[] = {
        {"no parameter", Wire().str("123").body(), 1, 123, false, 0},
        {"cost 0x1601", Wire().str("9").u16(0x1601).u16(4).u32(3).body(), 1, 9, true, 3},
        {"cost 0x1602", Wire().str("9").u16(0x1602).u16(14).u16(0).u32(0).u32(5).u32(9).body(), 1,
         9, true, 5},
        {"other first tag ends the reading",
         Wire().str("9").u16(0x1604).u16(1).u8(0).u16(0x1601).u16(4).u32(3).body(), 1, 9, false, 0},
        {"cost value too short", Wire().str("9").u16(0x1601).u16(2).u16(3).body(), 2, 9, false, 0},
        {"length past the body", Wire().str("9").u16(0x1601).u16(8).u32(3).body(), 2, 9, false, 0},
        {"half a tag", Wire().str("9").u8(0x16).body(), 2, 9, false, 0},
        {"no message id", Bytes{}, 2, 0, false, 0},
    };
    for (const Case& c : cases) {
        auto buffer = LoadedReply(Wire().bytes(c.body).pdu(0x80000004, 0, 1));
        SubmitReply reply;
        EXPECT_EQ(ReadSubmitReply(buffer.get(), &reply), c.result) << c.name;
        EXPECT_EQ(reply.reference, c.reference) << c.name;
        EXPECT_EQ(reply.hasCost, c.hasCost) << c.name;
        EXPECT_EQ(reply.cost, c.cost) << c.name;
    }
}

// The body holds a message id, a date text of 17 characters of which 16 are kept, a state octet
// and an error code octet, then tagged parameters in any order. Tag 0x7777 is skipped by its
// length of 2. The 0x1606 length 28 is 15+1 plus 11+1. The 0x1602 cost is the word at offset 6,
// which is 4. A raw state of 2 is reported as state 1.
TEST(StatusReplyReader, FieldsAndParametersInAnyOrder) {
    auto buffer = LoadedReply(Wire()
                                  .str("000000000042")
                                  .str("2601021530450001+")  // 17 characters, 16 kept
                                  .u8(2)
                                  .u8(0)
                                  .u16(0x1604)
                                  .u16(3)
                                  .raw("abc")
                                  .u16(0x7777)  // unknown: skipped by its length
                                  .u16(2)
                                  .u16(0x1602)
                                  .u16(0x1606)
                                  .u16(28)
                                  .str("ABCDEFGHIJKLMNO")  // 15 characters, 14 kept
                                  .str("Jean Dupont")
                                  .u16(0x1602)
                                  .u16(14)
                                  .u16(0)
                                  .u32(0)
                                  .u32(4)
                                  .u32(42)
                                  .pdu(0x80000003, 0, 1));
    StatusReply reply;
    ASSERT_EQ(ReadStatusReply(buffer.get(), &reply), 1);
    EXPECT_STREQ(reply.finalDate, "2601021530450001");
    EXPECT_EQ(reply.state, 1);
    EXPECT_EQ(reply.errorCode, 0);
    EXPECT_TRUE(reply.hasCost);
    EXPECT_EQ(reply.cost, 4);
    EXPECT_STREQ(reply.privateReference, "ABCDEFGHIJKLMN");
    EXPECT_STREQ(reply.destinationName, "Jean Dupont");
}

// Every case must give 2. The cases are: no body at all; one octet where two must follow the
// strings; a 0x1606 of length 3 that holds "a", its NUL and "b", with no NUL inside that length; a
// 0x1602 of length 4; and a refusal with status 8.
TEST(StatusReplyReader, ShortFieldsAndRefusals) {
    const struct {
        const char* name;
        Bytes pdu;
    } cases[] = {
        {"empty body", Wire().pdu(0x80000003, 0, 1)},
        {"no error code", Wire().str("1").str("").u8(0).pdu(0x80000003, 0, 1)},
        {"0x1606 without its second NUL",
         Wire().str("1").str("").u8(0).u8(0).u16(0x1606).u16(3).str("a").raw("b").u8(0).pdu(
             0x80000003, 0, 1)},
        {"0x1602 too short",
         Wire().str("1").str("").u8(0).u8(0).u16(0x1602).u16(4).u32(1).pdu(0x80000003, 0, 1)},
        {"refused", Wire().pdu(0x80000003, 8, 1)},
    };
    for (const auto& c : cases) {
        StatusReply reply;
        EXPECT_EQ(ReadStatusReply(LoadedReply(c.pdu).get(), &reply), 2) << c.name;
    }
}

// Builds a processed-message body up to its optional parameters. It holds the originator (21
// characters, 19 kept), the destination, a schedule text, an empty validity text, a 17-character
// final date text, two 4-octet numbers, then the given state and error code words, with single
// zero octets in between.
Bytes ProcessedFixedPart(std::uint32_t state, std::uint32_t errorCode) {
    return Wire()
        .str("")
        .u8(0)
        .u8(0)
        .str("+33600000000000000001")  // 21 characters, 19 kept
        .u8(0)
        .u8(0)
        .str("+33612345678")
        .u8(0)
        .u8(0)
        .u8(0)
        .str("260101000000")
        .str("")
        .str("26010112000000001")
        .u32(4242)
        .u32(99)
        .u32(state)
        .u32(errorCode)
        .u8(0)
        .u8(0)
        .body();
}

// UseUtc pins the zone, so the schedule text reads as 1767225600 and the empty validity reads as
// 0. The 0x1605 length 8 is a 2-octet mode, 3, plus six address octets. The 0x1606 length 7 is
// "r1" and "Ann" with their NULs. In 0x1602 the cost is the word at offset 6 (2) and the reference
// the word at offset 10 (5000). A raw state of 3 with error 0 is reported as 1.
TEST(ProcessedMessageReader, FillsEveryField) {
    UseUtc();
    auto buffer = LoadedReply(Wire()
                                  .bytes(ProcessedFixedPart(3, 0))
                                  .u16(0x0005)
                                  .u16(1)
                                  .u8(2)
                                  .u16(0x020A)
                                  .u16(2)
                                  .u16(0x5678)
                                  .u16(0x020B)
                                  .u16(2)
                                  .u16(0x1234)
                                  .u16(0x0424)
                                  .u16(5)
                                  .raw("Hello")
                                  .u16(0x1605)
                                  .u16(8)
                                  .u16(3)
                                  .raw("a@b.fr")
                                  .u16(0x1606)
                                  .u16(7)
                                  .str("r1")
                                  .str("Ann")
                                  .u16(0x1602)
                                  .u16(14)
                                  .u16(0)
                                  .u32(0)
                                  .u32(2)
                                  .u32(5000)
                                  .pdu(0x80010206, 0, 1));
    ProcessedMessage message;
    ASSERT_EQ(ReadProcessedMessageReply(buffer.get(), &message), 1);
    EXPECT_STREQ(message.originator, "+336000000000000000");
    EXPECT_STREQ(message.destination, "+33612345678");
    EXPECT_EQ(message.scheduleTime, 1767225600);
    EXPECT_EQ(message.validityEnd, 0);
    EXPECT_STREQ(message.finalDate, "26010112000000001");
    EXPECT_EQ(message.reference, 5000u);  // 0x1602 comes last and wins
    EXPECT_EQ(message.state, 1);
    EXPECT_EQ(message.sourcePort, 0x5678);
    EXPECT_EQ(message.destinationPort, 0x1234);
    EXPECT_STREQ(message.text, "Hello");
    EXPECT_EQ(message.textLength, 5);
    EXPECT_EQ(message.noticeMode, 3);
    EXPECT_STREQ(message.noticeAddress, "a@b.fr");
    EXPECT_STREQ(message.privateReference, "r1");
    EXPECT_STREQ(message.destinationName, "Ann");
    EXPECT_TRUE(message.hasCost);
    EXPECT_EQ(message.cost, 2);
}

// A 600-octet text parameter is read but kept to 500 characters. textLength matches the kept part,
// and a NUL follows it.
TEST(ProcessedMessageReader, TextIsCutTo500) {
    auto buffer = LoadedReply(Wire()
                                  .bytes(ProcessedFixedPart(0, 0))
                                  .u16(0x0424)
                                  .u16(600)
                                  .raw(std::string(600, 'y'))
                                  .pdu(0x80010206, 0, 1));
    ProcessedMessage message;
    ASSERT_EQ(ReadProcessedMessageReply(buffer.get(), &message), 1);
    EXPECT_EQ(message.textLength, 500);
    EXPECT_EQ(std::strlen(message.text), 500u);
}

// Ports must be exactly 2 octets long. A body that ends right after the fixed part fails, but a
// single unknown parameter is enough. A body cut inside the fixed part fails. Status 4 gives 42
// and status 1027 gives 20.
TEST(ProcessedMessageReader, RejectsBadPortsMissingParametersAndShortFields) {
    const struct {
        const char* name;
        Bytes pdu;
        int result;
    } cases[] = {
        {"source port of length 3",
         Wire()
             .bytes(ProcessedFixedPart(0, 0))
             .u16(0x020A)
             .u16(3)
             .u16(1)
             .u8(0)
             .pdu(0x80010206, 0, 1),
         2},
        {"destination port of length 1",
         Wire().bytes(ProcessedFixedPart(0, 0)).u16(0x020B).u16(1).u8(1).pdu(0x80010206, 0, 1), 2},
        {"no optional parameter", Wire().bytes(ProcessedFixedPart(0, 0)).pdu(0x80010206, 0, 1), 2},
        {"only an unknown parameter",
         Wire().bytes(ProcessedFixedPart(0, 0)).u16(0x4444).u16(0).pdu(0x80010206, 0, 1), 1},
        {"fixed part cut short", Wire().str("").u8(0).u8(0).str("+33").pdu(0x80010206, 0, 1), 2},
        {"refused: not logged in", Wire().pdu(0x80010206, 4, 1), 42},
        {"refused: nothing processed", Wire().pdu(0x80010206, 1027, 1), 20},
    };
    for (const auto& c : cases) {
        ProcessedMessage message;
        EXPECT_EQ(ReadProcessedMessageReply(LoadedReply(c.pdu).get(), &message), c.result)
            << c.name;
    }
}

// A raw state of 0 with a nonzero error code of 5 is reported as state 13, and the error code
// passes through unchanged. An empty 0x1604 is accepted.
TEST(ProcessedMessageReader, StateZeroWithAnErrorIsRetrying) {
    ProcessedMessage message;
    auto buffer = LoadedReply(
        Wire().bytes(ProcessedFixedPart(0, 5)).u16(0x1604).u16(0).pdu(0x80010206, 0, 1));
    ASSERT_EQ(ReadProcessedMessageReply(buffer.get(), &message), 1);
    EXPECT_EQ(message.state, 13);
    EXPECT_EQ(message.errorCode, 5);
}

// A received record: identity and detail fields padded with spaces, the rest as sent.
Bytes ReceivedRecord() {
    // Starts from 1260 zero octets, the length the 0x1601 parameter carries, so unset fields
    // arrive as NULs.
    Bytes octets(1260, 0);
    auto put = [&](std::size_t offset, const std::string& text) {
        std::memcpy(octets.data() + offset, text.data(), text.size());
    };
    put(0, "ETUJFAOJBCL         ");
    put(20, "jdupont             ");
    put(100, "Dupont  ");
    put(470, "+33612345678    ");
    put(608, "REF ");  // beyond offset 607: spaces stay
    // Low octet of the language field, so it decodes as 1.
    octets[1236] = 1;
    return octets;
}

// The decoded record replaces the caller's record, which is why the old firstName is gone.
// Trailing spaces become NULs in companyId, userId, lastName and mobileNumber, and each field is
// compared over its full width to show this.
TEST(AccountReplyReader, ReceivedRecordReplacesTheCallersAndLosesTrailingSpaces) {
    auto buffer =
        LoadedReply(Wire().u16(0x1601).u16(1260).bytes(ReceivedRecord()).pdu(0x80010202, 0, 1));
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.firstName, "old");
    ASSERT_EQ(ReadGetAccountInfoReply(buffer.get(), &record), 1);
    EXPECT_EQ(std::string(record.companyId, 20), std::string("ETUJFAOJBCL") + std::string(9, '\0'));
    EXPECT_EQ(std::string(record.userId, 8), std::string("jdupont\0", 8));
    EXPECT_EQ(std::string(record.lastName, 8), std::string("Dupont\0\0", 8));
    EXPECT_EQ(record.firstName[0], '\0');
    EXPECT_EQ(std::string(record.mobileNumber, 16),
              std::string("+33612345678") + std::string(4, '\0'));
    EXPECT_EQ(std::string(record.referrerCode, 4), "REF ");
    EXPECT_EQ(record.language, 1);
}

// The 0x1609 proposal is read even when the status is 1029, which yields 40. Its length 25 is a
// 2-octet value plus three NUL-ended strings of 9, 5 and 9 octets. The password is also copied
// into the record's userPassword, padded with NULs.
TEST(AccountReplyReader, CreateReadsTheProposalWhateverTheStatus) {
    auto buffer = LoadedReply(Wire()
                                  .u16(0x1609)
                                  .u16(2 + 9 + 5 + 9)
                                  .u16(0)
                                  .str("jdupont2")
                                  .str("Pris")
                                  .str("s3cr3tpw")
                                  .pdu(0x80010201, 1029, 1));
    AccountRecord record = EmptyAccountRecord();
    CreateAccountReply created;
    EXPECT_EQ(ReadCreateAccountReply(buffer.get(), &record, &created), 40);
    EXPECT_STREQ(created.proposedUserId, "jdupont2");
    EXPECT_STREQ(created.message, "Pris");
    EXPECT_STREQ(created.password, "s3cr3tpw");
    EXPECT_EQ(std::string(record.userPassword, 10), std::string("s3cr3tpw\0\0", 10));
}

// Each proposal string is cut so that its NUL still fits: 30 id characters keep 19, 100 message
// characters keep 79, and 12 password characters keep 9. The parameter length adds 3 for the three
// NULs.
TEST(AccountReplyReader, ProposalFieldsAreCutToTheirWidths) {
    const std::string longId(30, 'i');
    const std::string longMessage(100, 'm');
    const std::string longPassword(12, 'p');
    auto buffer =
        LoadedReply(Wire()
                        .u16(0x1609)
                        .u16(static_cast<unsigned>(2 + longId.size() + longMessage.size() +
                                                   longPassword.size() + 3))
                        .u16(0)
                        .str(longId)
                        .str(longMessage)
                        .str(longPassword)
                        .pdu(0x80010201, 0, 1));
    AccountRecord record = EmptyAccountRecord();
    CreateAccountReply created;
    EXPECT_EQ(ReadCreateAccountReply(buffer.get(), &record, &created), 1);
    EXPECT_EQ(std::string(created.proposedUserId), std::string(19, 'i'));
    EXPECT_EQ(std::string(created.message), std::string(79, 'm'));
    EXPECT_EQ(std::string(created.password), std::string(9, 'p'));
}

// In the second case, a length of 4 covers only the 2-octet value and "a" with its NUL, so the
// message and password strings are absent.
TEST(AccountReplyReader, MalformedParametersFail) {
    AccountRecord record = EmptyAccountRecord();
    // A record longer than 1260 octets cannot be one.
    EXPECT_EQ(
        ReadGetAccountInfoReply(
            LoadedReply(Wire().u16(0x1601).u16(1261).bytes(Bytes(1261, 'x')).pdu(0x80010202, 0, 1))
                .get(),
            &record),
        2);
    // A proposal whose strings end early.
    EXPECT_EQ(
        ReadCreateAccountReply(
            LoadedReply(Wire().u16(0x1609).u16(4).u16(0).str("a").pdu(0x80010201, 0, 1)).get(),
            &record, nullptr),
        2);
    // A modify refusal is not read.
    EXPECT_EQ(
        ReadModifyAccountReply(LoadedReply(Wire().u8(1).pdu(0x80010203, 257, 1)).get(), &record),
        28);
}

// smsSMPP_Load rejects a length below the 16-octet header or above 64 * 1024 with 2, and the
// buffer keeps only its empty header. A length of exactly 16 loads with an empty body. On that
// body a byte read, and every reader that needs a body field, fails with 2.
TEST(ReplyLength, OutOfBoundsLengthsAreRejectedAndSixteenIsAnEmptyBody) {
    BufferPtr buffer(smsSMPP_New());
    const Bytes tooShort = Wire().u32(15).u32(0x80000006).u32(0).u32(1).body();
    EXPECT_EQ(smsSMPP_Load(buffer.get(), tooShort.data(), tooShort.size()), 2);
    const Bytes huge = Wire().u32(64 * 1024 + 1).u32(0x80000004).u32(0).u32(1).body();
    EXPECT_EQ(smsSMPP_Load(buffer.get(), huge.data(), huge.size()), 2);
    EXPECT_EQ(buffer->size, 16);

    const Bytes empty = Wire().pdu(0x80000004, 0, 5);
    ASSERT_EQ(smsSMPP_Load(buffer.get(), empty.data(), empty.size()), 1);
    EXPECT_EQ(buffer->commandId, 0x80000004u);
    EXPECT_EQ(buffer->sequenceNumber, 5u);
    smsSMPP_Rewind(buffer.get());
    std::uint8_t octet = 0;
    EXPECT_EQ(smsGetByte(buffer.get(), &octet), 2);
    SubmitReply submit;
    EXPECT_EQ(ReadSubmitReply(buffer.get(), &submit), 2);
    StatusReply status;
    EXPECT_EQ(ReadStatusReply(buffer.get(), &status), 2);
    ProcessedMessage processed;
    EXPECT_EQ(ReadProcessedMessageReply(buffer.get(), &processed), 2);
}

}  // namespace
