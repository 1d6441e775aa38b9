// Delivery receipts as real SMSCs write them.
#include "protocol/smpp/receipt.h"

#include <gtest/gtest.h>

#include <string>

using namespace ondapost::protocol::smpp;

namespace {

// Builds a message with esm_class 0x04, the value these tests use for a delivery receipt; the "not
// a receipt" case below clears it to 0 and gets kNotReceipt. The text is copied byte for byte into
// shortMessage, with no NUL added.
ShortMessage ReceiptWithText(const std::string& text) {
    ShortMessage deliver;
    deliver.esmClass = 0x04;
    deliver.shortMessage.assign(text.begin(), text.end());
    return deliver;
}

// Each case gives a receipt text and the fields ReadReceipt should fill in. A field the text lacks
// is expected as an empty string, so partial receipts still parse.
TEST(Receipt, TextsAsSmscsWriteThem) {
    struct Case {
        const char* name;
        std::string text;
        std::string id;
        ReceiptState state;
        std::string stat;
        std::string err;
        std::string submitDate;
        std::string doneDate;
        // Holds everything after "text:", so key-like words that follow it stay in the text and
        // are not read as fields.
        std::string textField;
    };
    // 64 characters is the longest id accepted here; the 65-character id in
    // WhatIsNotAReceiptSaysWhy yields kIdTooLong.
    const std::string id64(64, 'F');
    // The stat values map as follows: DELIVRD to kDelivered; UNDELIV and DELETED to kFailed;
    // EXPIRED to kExpired; REJECTD to kRejected; ACCEPTD, ENROUTE and UNKNOWN to kPending. The
    // stat field comes back upper-cased ("delivrd" gives "DELIVRD"). Keys match in any case, in
    // any order, separated by runs of spaces or tabs, with underscores in dates and a trailing NUL
    // allowed.
    const Case cases[] = {
        {"the standard's form",
         "id:0123456789 sub:001 dlvrd:001 submit date:2612132015 done date:2612132016 "
         "stat:DELIVRD err:000 text:Bonjour Marie",
         "0123456789", ReceiptState::kDelivered, "DELIVRD", "000", "2612132015", "2612132016",
         "Bonjour Marie"},
        {"hexadecimal id, 12-digit dates, upper-case keys",
         "ID:7f3a9c01b2 SUB:001 DLVRD:000 SUBMIT DATE:261213201530 DONE DATE:261213201745 "
         "STAT:UNDELIV ERR:034 TEXT:",
         "7f3a9c01b2", ReceiptState::kFailed, "UNDELIV", "034", "261213201530", "261213201745", ""},
        {"extra spaces, missing fields", "id:  44af-77-c2   sub:1    stat: EXPIRED  ", "44af-77-c2",
         ReceiptState::kExpired, "EXPIRED", "", "", "", ""},
        {"id of 64 characters", "id:" + id64 + " stat:REJECTD err:0x0B", id64,
         ReceiptState::kRejected, "REJECTD", "0x0B", "", "", ""},
        {"lower-case stat", "id:1 stat:delivrd", "1", ReceiptState::kDelivered, "DELIVRD", "", "",
         "", ""},
        {"deleted", "id:2 stat:DELETED err:005", "2", ReceiptState::kFailed, "DELETED", "005", "",
         "", ""},
        {"accepted", "id:3 stat:ACCEPTD", "3", ReceiptState::kPending, "ACCEPTD", "", "", "", ""},
        {"en route", "id:4 stat:ENROUTE", "4", ReceiptState::kPending, "ENROUTE", "", "", "", ""},
        {"unknown", "id:5 stat:UNKNOWN", "5", ReceiptState::kPending, "UNKNOWN", "", "", "", ""},
        {"keys in the text are text", "id:6 stat:DELIVRD text:stat:UNDELIV id:9", "6",
         ReceiptState::kDelivered, "DELIVRD", "", "", "", "stat:UNDELIV id:9"},
        {"underscored dates, tabs",
         "id:7\tsubmit_date:2612132015\tdone_date:2612132016\tstat:DELIVRD", "7",
         ReceiptState::kDelivered, "DELIVRD", "", "2612132015", "2612132016", ""},
        {"ended by a NUL", std::string("id:12 stat:DELIVRD err:000\0", 27), "12",
         ReceiptState::kDelivered, "DELIVRD", "000", "", "", ""},
        {"fields in another order", "stat:UNDELIV err:1 id:88", "88", ReceiptState::kFailed,
         "UNDELIV", "1", "", "", ""},
    };
    for (const Case& c : cases) {
        Receipt receipt;
        // ASSERT leaves the whole test at the first case that does not parse, since the field
        // checks would then read an unfilled Receipt.
        ASSERT_EQ(ReadReceipt(ReceiptWithText(c.text), &receipt), ReceiptError::kNone) << c.name;
        EXPECT_EQ(receipt.messageId, c.id) << c.name;
        EXPECT_EQ(receipt.state, c.state) << c.name;
        EXPECT_EQ(receipt.stat, c.stat) << c.name;
        EXPECT_EQ(receipt.errorCode, c.err) << c.name;
        EXPECT_EQ(receipt.submitDate, c.submitDate) << c.name;
        EXPECT_EQ(receipt.doneDate, c.doneDate) << c.name;
        EXPECT_EQ(receipt.text, c.textField) << c.name;
    }
}

// A count that is not a number does not fail the receipt. "sub:001" gives 1, while "dlvrd:x01"
// leaves delivered empty and the result stays kNone.
TEST(Receipt, CountsAreReadWhenTheyAreNumbers) {
    Receipt receipt;
    ASSERT_EQ(ReadReceipt(ReceiptWithText("id:1 sub:001 dlvrd:x01 stat:DELIVRD"), &receipt),
              ReceiptError::kNone);
    EXPECT_EQ(receipt.submitted, 1);
    EXPECT_FALSE(receipt.delivered.has_value());
}

// receipted_message_id and message_state take precedence over the text's id and stat. With no
// network_error_code, the err from the text ("042") is kept.
TEST(Receipt, ParametersWinOverTheText) {
    ShortMessage deliver = ReceiptWithText("id:XYZ stat:DELIVRD err:042");
    deliver.params.receiptedMessageId = "ABC123";
    // 5 maps to kFailed, consistent with the table in EveryMessageStateHasOurState.
    deliver.params.messageState = 5;  // UNDELIVERABLE
    Receipt receipt;
    ASSERT_EQ(ReadReceipt(deliver, &receipt), ReceiptError::kNone);
    EXPECT_EQ(receipt.messageId, "ABC123");
    EXPECT_EQ(receipt.state, ReceiptState::kFailed);
    EXPECT_EQ(receipt.errorCode, "042");

    // Parameters alone, the error code from network_error_code.
    ShortMessage bare;
    bare.esmClass = 0x04;
    bare.params.receiptedMessageId = "9";
    // 3 maps to kExpired, per the same table.
    bare.params.messageState = 3;
    // Only the second field becomes the error code, in decimal: 0x0123 = 256 + 32 + 3 = 291. The
    // leading 3 does not appear in the string.
    bare.params.networkErrorCode = NetworkErrorCode{3, 0x0123};
    ASSERT_EQ(ReadReceipt(bare, &receipt), ReceiptError::kNone);
    EXPECT_EQ(receipt.state, ReceiptState::kExpired);
    EXPECT_EQ(receipt.errorCode, "291");

    // The text in message_payload.
    ShortMessage payload;
    payload.esmClass = 0x04;
    const std::string text = "id:55 stat:REJECTD";
    // shortMessage is empty here, so the receipt text is read from message_payload instead.
    payload.params.messagePayload = std::vector<std::uint8_t>(text.begin(), text.end());
    ASSERT_EQ(ReadReceipt(payload, &receipt), ReceiptError::kNone);
    EXPECT_EQ(receipt.messageId, "55");
    EXPECT_EQ(receipt.state, ReceiptState::kRejected);
}

// Values 1 to 8 are checked against expected[value - 1]. Values 0 and 9, on either side of that
// range, make StateOfMessageState return false.
TEST(Receipt, EveryMessageStateHasOurState) {
    const ReceiptState expected[] = {ReceiptState::kPending, ReceiptState::kDelivered,
                                     ReceiptState::kExpired, ReceiptState::kFailed,
                                     ReceiptState::kFailed,  ReceiptState::kPending,
                                     ReceiptState::kPending, ReceiptState::kRejected};
    for (std::uint8_t value = 1; value <= 8; ++value) {
        ReceiptState state;
        ASSERT_TRUE(StateOfMessageState(value, &state));
        EXPECT_EQ(state, expected[value - 1]) << int{value};
    }
    ReceiptState state;
    EXPECT_FALSE(StateOfMessageState(0, &state));
    EXPECT_FALSE(StateOfMessageState(9, &state));
}

// Each case names the ReceiptError expected for input that is not a usable receipt. Text with
// neither an id nor a state ("free text", "empty") reports kNoId, so the id is checked before the
// state.
TEST(Receipt, WhatIsNotAReceiptSaysWhy) {
    struct Case {
        const char* name;
        ShortMessage deliver;
        ReceiptError error;
    };
    ShortMessage plain = ReceiptWithText("id:1 stat:DELIVRD");
    // The text is valid, but with esm_class 0 the message is refused as not a receipt.
    plain.esmClass = 0;
    ShortMessage unknownState = ReceiptWithText("id:1 stat:DELIVRD");
    // An unrecognised message_state does not fail the read; the text's stat:DELIVRD supplies the
    // state, so the expected error is kNone.
    unknownState.params.messageState = 0x40;  // unknown value: the text's stat is used
    const Case cases[] = {
        {"not a receipt", plain, ReceiptError::kNotReceipt},
        {"no id", ReceiptWithText("sub:001 stat:DELIVRD"), ReceiptError::kNoId},
        {"no state", ReceiptWithText("id:1 err:000"), ReceiptError::kNoState},
        {"a stat we do not know", ReceiptWithText("id:1 stat:FINE"), ReceiptError::kNoState},
        {"id of 65 characters", ReceiptWithText("id:" + std::string(65, '1') + " stat:DELIVRD"),
         ReceiptError::kIdTooLong},
        {"free text", ReceiptWithText("Your parcel has arrived"), ReceiptError::kNoId},
        {"empty", ReceiptWithText(""), ReceiptError::kNoId},
        {"unknown message_state", unknownState, ReceiptError::kNone},
    };
    for (const Case& c : cases) {
        Receipt receipt;
        EXPECT_EQ(ReadReceipt(c.deliver, &receipt), c.error) << c.name;
    }
}

}  // namespace
