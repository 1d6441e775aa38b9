// Our SMPP client against SMSCs nobody here wrote: the npm package smpp's server and
// Net::SMPP's server mode. Each test binds, sends a batch within the window, reads the
// receipts back, sends a UCS-2 text of 300 characters that the server reassembles from its
// parts by their UDH, and unbinds; the server's own account of what it received is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "lean_client.h"
#include "protocol/smpp/text_plan.h"
#include "script_smsc.h"

namespace proto = ondapost::protocol::smpp;

namespace {

using interop_smpp::Event;
using interop_smpp::ScriptSmsc;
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

// Plain letters, digits and blanks: the same octets in GSM 03.38 (unpacked) as in ASCII.
std::string AsciiHex(const std::string& text) {
    std::string hex;
    char octet[3];
    for (const char c : text) {
        std::snprintf(octet, sizeof octet, "%02x", static_cast<unsigned char>(c));
        hex += octet;
    }
    return hex;
}

std::string Recipient(std::size_t i) {
    char number[24];
    std::snprintf(number, sizeof number, "3361200%04zu", i);
    return number;
}

std::string BatchText(std::size_t i) {
    return "Rendez-vous 18h30 salle " + std::to_string(i);
}

class ScriptSmscInterop : public ::testing::TestWithParam<SmscKind> {};

TEST_P(ScriptSmscInterop, BatchReceiptsAndALongUcs2TextArriveWhole) {
    const std::string why = ScriptSmsc::WhyUnavailable(GetParam());
    if (!why.empty())
        GTEST_SKIP() << why;
    ScriptSmsc smsc(GetParam());
    ASSERT_NE(smsc.port(), 0) << "the server did not start";

    // What goes: the batch, then the long text to one more recipient.
    std::vector<proto::ShortMessage> messages;
    auto message = [](const std::string& to) {
        proto::ShortMessage sm;
        sm.source = {1, 1, "33698765432"};
        sm.destination = {1, 1, to};
        sm.registeredDelivery = 1;
        return sm;
    };
    for (std::size_t i = 0; i < kBatch; ++i) {
        proto::ShortMessage sm = message(Recipient(i));
        const std::string text = BatchText(i);
        sm.shortMessage.assign(text.begin(), text.end());
        messages.push_back(sm);
    }
    const std::u16string longText = LongUcs2Text();
    proto::SplitText split;
    ASSERT_TRUE(proto::SplitIntoParts(longText, proto::LongTextForm::kUdh, 0x21, &split));
    ASSERT_EQ(split.plan.encoding, proto::TextEncoding::kUcs2);
    const std::size_t longParts = split.parts.size();
    ASSERT_GE(longParts, 5u);
    for (const proto::TextPart& part : split.parts) {
        proto::ShortMessage sm = message(Recipient(kBatch));
        sm.esmClass = part.esmClass;
        sm.dataCoding = split.plan.dataCoding;
        sm.shortMessage = part.octets;
        messages.push_back(sm);
    }

    smpp_bench::LeanClient client;
    std::string error;
    ASSERT_TRUE(client.Bind(smsc.port(), kSystemId, kPassword, &error)) << error;
    std::vector<std::string> ids;
    ASSERT_TRUE(client.Submit(messages, kWindow, &ids, &error)) << error;
    ASSERT_TRUE(client.AwaitReceipts(messages.size(), std::chrono::seconds(10), &error)) << error;
    ASSERT_TRUE(client.Unbind(&error)) << error;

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
    ASSERT_EQ(submits.size(), messages.size());
    std::set<std::string> serverIds;
    for (const Event& submit : submits) {
        EXPECT_EQ(submit["registered_delivery"], "1");
        serverIds.insert(submit["id"]);
    }
    EXPECT_EQ(serverIds, std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_EQ(serverIds.size(), messages.size());

    const std::vector<Event> whole = smsc.All("message");
    ASSERT_EQ(whole.size(), kBatch + 1);
    for (std::size_t i = 0; i < kBatch; ++i) {
        const auto found = std::find_if(whole.begin(), whole.end(), [&](const Event& event) {
            return event["to"] == Recipient(i);
        });
        ASSERT_NE(found, whole.end()) << Recipient(i);
        EXPECT_EQ((*found)["data_coding"], "0");
        EXPECT_EQ((*found)["text"], AsciiHex(BatchText(i)));
    }
    const Event& reassembled = whole.back();
    EXPECT_EQ(reassembled["to"], Recipient(kBatch));
    EXPECT_EQ(reassembled["parts"], std::to_string(longParts));
    EXPECT_EQ(reassembled["data_coding"], "8");
    EXPECT_EQ(reassembled["text"], Utf16BeHex(longText));

    // Every receipt read back names a message the server took, and each was answered.
    std::set<std::string> receipted(client.receipted().begin(), client.receipted().end());
    EXPECT_EQ(receipted, serverIds);
    EXPECT_EQ(smsc.All("receipt_acked").size(), messages.size());
    for (const Event& acked : smsc.All("receipt_acked"))
        EXPECT_EQ(acked["status"], "0");
}

INSTANTIATE_TEST_SUITE_P(Servers, ScriptSmscInterop,
                         ::testing::Values(SmscKind::kNode, SmscKind::kPerl),
                         [](const ::testing::TestParamInfo<SmscKind>& info) {
                             return std::string(interop_smpp::NameOf(info.param));
                         });

}  // namespace
