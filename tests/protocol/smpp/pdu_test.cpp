// The PDU writer and reader against octets written by hand from the SMPP 3.4 tables.
#include "protocol/smpp/pdu.h"

#include <gtest/gtest.h>

#include <string>

#include "octets.h"
#include "pdu_samples.h"
#include "protocol/smpp/command_status.h"

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::Octets;
using ondapost::protocol::smpp::testing::PduSamples;

namespace {

// Compared byte for byte, so any change in WritePdu's field order, padding or length fails here
// with the sample's name.
TEST(SmppPdu, EveryKindIsWrittenAsTheStandardsOctets) {
    for (const auto& sample : PduSamples()) {
        std::vector<std::uint8_t> written;
        EXPECT_EQ(WritePdu(sample.pdu, &written), WriteError::kNone) << sample.name;
        EXPECT_EQ(written, sample.octets) << sample.name;
    }
}

// The whole Pdu is compared, commandLength included, which the samples take from their octet
// count.
TEST(SmppPdu, EveryKindIsReadBackIntoItsFields) {
    for (const auto& sample : PduSamples()) {
        Pdu read;
        EXPECT_EQ(ReadPdu(sample.octets.data(), sample.octets.size(), &read), ReadError::kNone)
            << sample.name;
        EXPECT_EQ(read, sample.pdu) << sample.name;
    }
}

// A response with an error status may be only the 16-octet header, and even a deliver_sm_resp with
// status 0 may leave out its message_id; ReadPdu must accept each without a body.
TEST(SmppPdu, RefusedAnswersMayComeWithoutABody) {
    struct Case {
        const char* octets;
        std::uint32_t status;
    };
    const Case cases[] = {
        {"00000010 80000009 0000000E 00000001", kStatusInvalidPassword},
        {"00000010 80000002 0000000F 00000001", kStatusInvalidSystemId},
        {"00000010 80000004 00000058 00000002", kStatusThrottled},
        {"00000010 80000004 00000014 00000002", kStatusQueueFull},
        {"00000010 80000003 00000067 00000003", kStatusQueryFailed},
        {"00000010 80000005 00000000 00000004", kStatusOk},  // deliver_sm_resp, id left out
    };
    // Only the status is checked, not whatever body the reader fills in.
    for (const Case& c : cases) {
        const auto octets = Octets(c.octets);
        Pdu read;
        EXPECT_EQ(ReadPdu(octets.data(), octets.size(), &read), ReadError::kNone) << c.octets;
        EXPECT_EQ(read.header.commandStatus, c.status);
    }
}

// For an error status the bind and message-id responses lose their bodies even when the value
// holds one ("SMSC" and "12" are not written), while query_sm_resp keeps its body: 16 + 2 + 1 + 2
// = 21 = 0x15.
TEST(SmppPdu, RefusalsAreWrittenAsTheHeaderAlone) {
    struct Case {
        Pdu pdu;
        const char* octets;
    };
    const Case cases[] = {
        {Pdu{Header{0, kBindTransceiverResp, kStatusInvalidPassword, 1}, BindResp{"SMSC", {}}},
         "00000010 80000009 0000000E 00000001"},
        {Pdu{Header{0, kSubmitSmResp, kStatusThrottled, 2}, MessageIdResp{"12"}},
         "00000010 80000004 00000058 00000002"},
        {Pdu{Header{0, kDeliverSmResp, kStatusSystemError, 3}, MessageIdResp{}},
         "00000010 80000005 00000008 00000003"},
        // query_sm_resp keeps its body whatever the status
        {Pdu{Header{0, kQuerySmResp, kStatusQueryFailed, 4}, QuerySmResp{"9", "", 7, 0}},
         R"(00000015 80000003 00000067 00000004 "9" 00 00 07 00)"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> written;
        EXPECT_EQ(WritePdu(c.pdu, &written), WriteError::kNone) << c.octets;
        EXPECT_EQ(written, Octets(c.octets));
    }
}

// The vendor TLV is skipped by its declared length, and receipted_message_id reads as "abcd"
// because its length field 0004 bounds it; the whole PDU is 16 + 27 + 31 = 74 = 0x4A.
TEST(SmppPdu, OptionalParametersWeDoNotUseAreSkippedAndSarIsRead) {
    // deliver_sm with a vendor parameter (0x1403) between sar_msg_ref_num, sar_total_segments
    // and sar_segment_seqnum, and receipted_message_id without its NUL, as some SMSCs send it.
    const auto octets = Octets(R"(0000004A 00000005 00000000 00000021
        00  01 01 "3361" 00  01 01 "3362" 00  00 00 00 00 00 00 00 00 00  02 "hi"
        020C 0002 1234  1403 0003 AABBCC  020E 0001 03  020F 0001 02  001E 0004 "abcd")");
    Pdu read;
    ASSERT_EQ(ReadPdu(octets.data(), octets.size(), &read), ReadError::kNone);
    // std::get throws if the body is not a ShortMessage, which gtest reports as a failure of this
    // test.
    const auto& message = std::get<ShortMessage>(read.body);
    EXPECT_EQ(message.shortMessage, (std::vector<std::uint8_t>{'h', 'i'}));
    EXPECT_EQ(message.params.sarMsgRefNum, 0x1234);
    EXPECT_EQ(message.params.sarTotalSegments, 3);
    EXPECT_EQ(message.params.sarSegmentSeqnum, 2);
    EXPECT_EQ(message.params.receiptedMessageId, "abcd");
}

// Each case pairs the expected ReadError with the status NackStatusFor returns for it; string and
// field problems map to kStatusInvalidCmdLength just as bad lengths do.
TEST(SmppPdu, BadInputGivesAClearErrorAndTheHeaderWhenItWasRead) {
    struct Case {
        const char* name;
        std::string octets;
        ReadError error;
        std::uint32_t nackStatus;
    };
    // With its NUL this id makes the PDU 16 + 65 + 1 = 82 = 0x52 octets, so only the string
    // length, not the command length, is wrong.
    const std::string longId(65, '7');
    // Worked lengths: 0x0F is one below the 16-octet header; 0x7FFFFFF0 is refused as too long
    // while only 16 octets came; 0x14 = 20 claims four octets more than the 16 given; sm_length
    // 0x0A promises ten octets where three follow, and 0xFF = 255 is over the limit whatever
    // follows; TLV length 0x0100 runs past the body; a TLV header of three octets is cut;
    // message_state and network_error_code are refused at two octets; the enquire_link's extra
    // octet is read as a TLV that cannot fit.
    const Case cases[] = {
        {"fifteen octets", "00000010 00000015 00000000 000000", ReadError::kTooShort,
         kStatusInvalidCmdLength},
        {"length below the header", "0000000F 00000015 00000000 00000001", ReadError::kTooShort,
         kStatusInvalidCmdLength},
        {"huge length", "7FFFFFF0 00000004 00000000 00000001", ReadError::kTooLong,
         kStatusInvalidCmdLength},
        {"length over what came", "00000014 00000015 00000000 00000001", ReadError::kLengthMismatch,
         kStatusInvalidCmdLength},
        {"sequence 0", "00000010 00000015 00000000 00000000", ReadError::kSequenceZero,
         kStatusSystemError},
        {"unknown command (data_sm)", "00000010 00000103 00000000 00000005",
         ReadError::kUnknownCommand, kStatusInvalidCmdId},
        {"unknown response", "00000010 80000104 00000000 00000005", ReadError::kUnknownCommand,
         kStatusInvalidCmdId},
        {"message id without NUL", R"(00000014 80000004 00000000 00000001 "5F3A")",
         ReadError::kUnterminatedString, kStatusInvalidCmdLength},
        {"message id of 65 characters", "00000052 80000004 00000000 00000001 \"" + longId + "\" 00",
         ReadError::kStringTooLong, kStatusInvalidCmdLength},
        {"system_id of 16 characters",
         R"(00000027 00000002 00000000 00000001 "0123456789ABCDEF" 00 00 00 34 00 00 00)",
         ReadError::kStringTooLong, kStatusInvalidCmdLength},
        {"bind cut after system_type",
         R"(00000018 00000009 00000000 00000001 "id" 00 "pw" 00 "t" 00)",
         ReadError::kTruncatedField, kStatusInvalidCmdLength},
        {"sm_length past the body", R"(00000026 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  0A "abc")",
         ReadError::kShortMessageLength, kStatusInvalidMsgLength},
        {"sm_length over 254", R"(00000024 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  FF "a")",
         ReadError::kShortMessageLength, kStatusInvalidMsgLength},
        {"parameter length past the end", R"(0000002A 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  00  0424 0100 "abc")",
         ReadError::kParamPastEnd, kStatusInvalidOptionalParams},
        {"parameter header cut", R"(00000026 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  00  0427 00)",
         ReadError::kParamPastEnd, kStatusInvalidOptionalParams},
        {"message_state of two octets", R"(00000029 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  00  0427 0002 0002)",
         ReadError::kParamBadLength, kStatusInvalidParamLength},
        {"network_error_code of two octets", R"(00000029 00000005 00000000 00000001
            00 01 01 "1" 00 01 01 "2" 00  00 00 00 00 00 00 00 00 00  00  0423 0002 0301)",
         ReadError::kParamBadLength, kStatusInvalidParamLength},
        {"enquire_link with a stray octet", "00000011 00000015 00000000 00000001 FF",
         ReadError::kParamPastEnd, kStatusInvalidOptionalParams},
    };
    // ReadErrorText must also give a nonempty text for every error listed.
    for (const Case& c : cases) {
        const auto octets = Octets(c.octets);
        Pdu read;
        EXPECT_EQ(ReadPdu(octets.data(), octets.size(), &read), c.error) << c.name;
        EXPECT_EQ(NackStatusFor(c.error), c.nackStatus) << c.name;
        EXPECT_STRNE(ReadErrorText(c.error), "");
    }
    // The sequence number of an unknown command is kept, so that the answer matches it.
    const auto unknown = Octets("00000010 00000103 00000000 00000005");
    // ReadPdu's result is ignored here; what is checked is that the header it read stays in read
    // even though the command is unknown.
    Pdu read;
    ReadPdu(unknown.data(), unknown.size(), &read);
    EXPECT_EQ(read.header.sequenceNumber, 5u);
    EXPECT_EQ(read.header.commandId, 0x103u);
}

// Unlike the "sequence 0" enquire_link case, which is refused with kSequenceZero, a generic_nack
// with sequence 0 is read; its status 2 is kStatusInvalidCmdLength.
TEST(SmppPdu, GenericNackMayCarrySequenceZero) {
    const auto octets = Octets("00000010 80000000 00000002 00000000");
    Pdu read;
    EXPECT_EQ(ReadPdu(octets.data(), octets.size(), &read), ReadError::kNone);
    EXPECT_EQ(read.header.commandStatus, kStatusInvalidCmdLength);
}

// Given only the 16 header octets, ReadHeader succeeds and reports the full length 0x4D = 77, so
// the count of octets still to come is known from the header alone.
TEST(SmppPdu, HeaderAloneTellsHowManyOctetsFollow) {
    const auto octets = Octets("0000004D 00000005 00000000 0000004D");
    Header header;
    EXPECT_EQ(ReadHeader(octets.data(), octets.size(), &header), ReadError::kNone);
    EXPECT_EQ(header.commandLength, 0x4Du);
}

TEST(SmppPdu, WriterRefusesWhatTheStandardDoesNotAllow) {
    // Builds a submit_sm with only a destination set and lets each case change one thing, so each
    // case carries a single violation.
    auto submit = [](auto change) {
        ShortMessage message;
        message.destination.address = "33612345678";
        change(&message);
        Pdu pdu;
        pdu.header = Header{0, kSubmitSm, 0, 1};
        pdu.body = message;
        return pdu;
    };
    struct Case {
        const char* name;
        Pdu pdu;
        WriteError error;
    };
    // These cases need several statements to build, so they are made before the array.
    Pdu longSystemId;
    longSystemId.header = Header{0, kBindTransceiver, 0, 1};
    longSystemId.body = Bind{"0123456789ABCDEF", "", "", 0x34, 0, 0, ""};
    Pdu mismatch;
    mismatch.header = Header{0, kEnquireLink, 0, 1};
    mismatch.body = MessageIdResp{"1"};
    // The body is left default; only the command id 0x103 is unknown.
    Pdu unknown;
    unknown.header = Header{0, 0x103, 0, 1};
    Pdu sequenceZero;
    sequenceZero.header = Header{0, kEnquireLink, 0, 0};
    // Worked limits: a 16-character system_id and a 21-character address are refused as too long,
    // as is a NUL inside a string; 255 octets of short message exceed the limit; a 10-character
    // time is refused while the samples use 16; a payload of 65536 is one more than a two-octet
    // TLV length can hold.
    const Case cases[] = {
        {"system_id of 16", longSystemId, WriteError::kFieldTooLong},
        {"body of another command", mismatch, WriteError::kBodyMismatch},
        {"unknown command", unknown, WriteError::kUnknownCommand},
        {"sequence 0", sequenceZero, WriteError::kSequenceZero},
        {"address of 21", submit([](ShortMessage* m) { m->destination.address.assign(21, '1'); }),
         WriteError::kFieldTooLong},
        {"NUL inside a string",
         submit([](ShortMessage* m) { m->serviceType = std::string("a\0b", 3); }),
         WriteError::kFieldTooLong},
        {"short message of 255", submit([](ShortMessage* m) { m->shortMessage.assign(255, 'a'); }),
         WriteError::kShortMessageTooLong},
        {"time of 10", submit([](ShortMessage* m) { m->validityPeriod = "2612132015"; }),
         WriteError::kBadTime},
        {"both payloads", submit([](ShortMessage* m) {
             m->shortMessage = {'a'};
             m->params.messagePayload = std::vector<std::uint8_t>{'b'};
         }),
         WriteError::kBothPayloads},
        {"payload of 65536", submit([](ShortMessage* m) {
             m->params.messagePayload = std::vector<std::uint8_t>(65536, 'b');
         }),
         WriteError::kValueTooLong},
        {"receipted id of 65",
         submit([](ShortMessage* m) { m->params.receiptedMessageId = std::string(65, '1'); }),
         WriteError::kValueTooLong},
    };
    for (const Case& c : cases) {
        // The output starts nonempty so the check below shows WritePdu clears it on failure, not
        // merely that it adds nothing.
        std::vector<std::uint8_t> written{1, 2, 3};
        EXPECT_EQ(WritePdu(c.pdu, &written), c.error) << c.name;
        EXPECT_TRUE(written.empty()) << c.name;
    }
}

// 0x58 and 0x14 count as throttling and 0x08 does not; 0x400 has no name and gives nullptr.
TEST(SmppCommandStatus, NamesOfTheErrorsPeopleMeet) {
    EXPECT_STREQ(CommandStatusName(0x58), "ESME_RTHROTTLED");
    EXPECT_STREQ(CommandStatusName(0x14), "ESME_RMSGQFUL");
    EXPECT_STREQ(CommandStatusName(0x0D), "ESME_RBINDFAIL");
    EXPECT_STREQ(CommandStatusName(0x0E), "ESME_RINVPASWD");
    EXPECT_STREQ(CommandStatusName(0x0F), "ESME_RINVSYSID");
    EXPECT_STREQ(CommandStatusName(0x03), "ESME_RINVCMDID");
    EXPECT_STREQ(CommandStatusName(0x0B), "ESME_RINVDSTADR");
    EXPECT_EQ(CommandStatusName(0x400), nullptr);
    EXPECT_TRUE(IsThrottlingStatus(0x58));
    EXPECT_TRUE(IsThrottlingStatus(0x14));
    EXPECT_FALSE(IsThrottlingStatus(0x08));
}

}  // namespace
