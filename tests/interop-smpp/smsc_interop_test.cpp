// Our provider session against SMSCs nobody here wrote: the npm package smpp's server and
// Net::SMPP's server mode. Each test binds, sends a batch within the window, reads the
// receipts back, sends a UCS-2 text of 300 characters that the server reassembles from its
// parts by their UDH, and unbinds; the server's own account of what it received is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "protocol/smpp/text_plan.h"
#include "script_smsc.h"
#include "session_run.h"

namespace session = ondapost::transport::smpp;

namespace {

using interop_smpp::Event;
using interop_smpp::LocalAccount;
using interop_smpp::RunSession;
using interop_smpp::ScriptSmsc;
using interop_smpp::SessionRun;
using interop_smpp::SmscKind;

constexpr char kSystemId[] = "ondapost";
constexpr char kPassword[] = "s3cret";
constexpr std::size_t kBatch = 12;
constexpr std::size_t kWindow = 4;

// "Καλημέρα 😀 你好 " and so on to 300 UTF-16 units: Greek, an emoji (a surrogate pair) and
// Chinese, none of them in GSM 03.38.
std::u16string LongUcs2Text() {
    std::u16string text;
    while (text.size() < 300)
        text += u"Καλημέρα 😀 你好 ";
    text.resize(300);
    if ((text.back() & 0xFC00) == 0xD800)  // never end on half a pair
        text.back() = u'.';
    return text;
}

// The big-endian UTF-16 octets of `text` in hex, as the servers print what they reassembled.
std::string Utf16BeHex(const std::u16string& text) {
    std::string hex;
    char unit[5];
    for (const char16_t c : text) {
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex;
}

// "Réunion à 18h30, 5€" in GSM 03.38, one septet an octet: é 05, à 7F, € escape 1B then 65.
constexpr char kBatchText[] = "Réunion à 18h30, 5€";
constexpr char kBatchTextGsmHex[] = "5205756e696f6e207f2031386833302c20351b65";

std::string Recipient(std::size_t i) {
    char number[24];
    std::snprintf(number, sizeof number, "3361200%04zu", i);
    return number;
}

// The node server prints the text as the npm package decoded it (UTF-16), the Perl server the
// octets as they came (Net::SMPP decodes no alphabet).
void ExpectText(const Event& message, const std::string& octetsHex, const std::u16string& text) {
    if (message.fields.count("decoded") != 0) {
        EXPECT_EQ(message["decoded"], Utf16BeHex(text));
    } else {
        EXPECT_EQ(message["text"], octetsHex);
    }
}

class ScriptSmscInterop : public ::testing::TestWithParam<SmscKind> {};

TEST_P(ScriptSmscInterop, BatchReceiptsAndALongUcs2TextArriveWhole) {
    const std::string why = ScriptSmsc::WhyUnavailable(GetParam());
    if (!why.empty())
        GTEST_SKIP() << why;
    ScriptSmsc smsc(GetParam());
    ASSERT_NE(smsc.port(), 0) << "the server did not start";

    // What goes: the batch, then the long text to one more recipient.
    std::vector<session::OutgoingMessage> batch;
    for (std::size_t i = 0; i < kBatch; ++i)
        batch.push_back({"+" + Recipient(i), u"Réunion à 18h30, 5€", false});
    const std::u16string longText = LongUcs2Text();
    batch.push_back({"+" + Recipient(kBatch), longText, false});

    const SessionRun run =
        RunSession(LocalAccount(smsc.port(), kSystemId, kPassword, kWindow), batch);
    ASSERT_TRUE(run.opened.ok()) << run.opened.detail;
    ASSERT_TRUE(run.submitted.ok()) << run.submitted.detail;
    std::vector<std::string> ids;
    for (const session::RecipientResult& result : run.results) {
        EXPECT_EQ(result.outcome, session::RecipientOutcome::kAccepted) << result.detail;
        ids.insert(ids.end(), result.messageIds.begin(), result.messageIds.end());
    }
    const std::size_t longParts = run.results.back().parts;
    EXPECT_GE(longParts, 5u);
    ASSERT_EQ(ids.size(), kBatch + longParts);

    // The server's account: the bind as sent, every part, every text whole.
    const std::optional<Event> bind = smsc.WaitFor("bind");
    ASSERT_TRUE(bind);
    EXPECT_EQ((*bind)["command"], "bind_transceiver");
    EXPECT_EQ((*bind)["system_id"], kSystemId);
    EXPECT_EQ((*bind)["password"], kPassword);
    EXPECT_EQ((*bind)["interface_version"], "52");  // 0x34
    ASSERT_TRUE(smsc.WaitFor("unbind"));
    ASSERT_TRUE(smsc.WaitFor("closed"));

    const std::vector<Event> submits = smsc.All("submit");
    ASSERT_EQ(submits.size(), ids.size());
    std::set<std::string> serverIds;
    for (const Event& submit : submits) {
        EXPECT_EQ(submit["registered_delivery"], "1");
        serverIds.insert(submit["id"]);
    }
    EXPECT_EQ(serverIds, std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_EQ(serverIds.size(), ids.size());

    const std::vector<Event> whole = smsc.All("message");
    ASSERT_EQ(whole.size(), kBatch + 1);
    for (std::size_t i = 0; i < kBatch; ++i) {
        const auto found = std::find_if(whole.begin(), whole.end(), [&](const Event& event) {
            return event["to"] == Recipient(i);
        });
        ASSERT_NE(found, whole.end()) << Recipient(i);
        EXPECT_EQ((*found)["data_coding"], "0");
        ExpectText(*found, kBatchTextGsmHex, u"Réunion à 18h30, 5€");
    }
    const Event& reassembled = whole.back();
    EXPECT_EQ(reassembled["to"], Recipient(kBatch));
    EXPECT_EQ(reassembled["parts"], std::to_string(longParts));
    EXPECT_EQ(reassembled["data_coding"], "8");
    ExpectText(reassembled, Utf16BeHex(longText), longText);

    // Every receipt read back names a message the server took, delivered, and each was
    // answered.
    std::set<std::string> receipted;
    for (const ondapost::protocol::smpp::Receipt& receipt : run.receipts) {
        receipted.insert(receipt.messageId);
        EXPECT_EQ(receipt.state, ondapost::protocol::smpp::ReceiptState::kDelivered);
    }
    EXPECT_EQ(receipted, serverIds);
    ASSERT_TRUE(smsc.WaitForCount("receipt_acked", ids.size()));
    for (const Event& acked : smsc.All("receipt_acked"))
        EXPECT_EQ(acked["status"], "0");
}

INSTANTIATE_TEST_SUITE_P(Servers, ScriptSmscInterop,
                         ::testing::Values(SmscKind::kNode, SmscKind::kPerl),
                         [](const ::testing::TestParamInfo<SmscKind>& info) {
                             return std::string(interop_smpp::NameOf(info.param));
                         });

}  // namespace
