// The standard-provider side's behaviours on demand, each seen from a client on a real socket:
// throttling, a dropped link, silence, PDUs a client must refuse, and failed receipts.
#include <chrono>
#include <string>
#include <thread>

#include "smpp_fixture.h"

namespace gateway_sim::testing {
namespace {

TEST_F(SmppProviderTest, ThrottledSubmitsAreRefusedAndNotKept) {
    for (uint32_t status : {0x58u, 0x14u}) {  // ESME_RTHROTTLED, ESME_RMSGQFUL
        SCOPED_TRACE(status);
        StartServer(std::chrono::milliseconds(2000));
        auto client = Bound();
        server_->Throttle(status, 2);
        for (uint32_t sequence : {2u, 3u}) {
            const ReplyPdu refused =
                client->Exchange(Pdu(kSubmitSm, sequence, SubmitBody(0, 0, 0, "Hi")));
            EXPECT_EQ(refused.command_id, kSubmitSm | kResp);
            EXPECT_EQ(refused.status, status);
            EXPECT_EQ(refused.sequence, sequence);
            EXPECT_EQ(refused.length, 16u);
        }
        EXPECT_TRUE(server_->store().Messages().empty());
        EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 4, SubmitBody(0, 0, 0, "Hi"))).status, 0u);
        EXPECT_EQ(server_->store().Messages().size(), 1u);
    }
}

TEST_F(SmppProviderTest, SubmitsAboveTheRateAreThrottled) {
    auto client = Bound();
    server_->LimitRate(2);
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 0, 0, "a"))).status, 0u);
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 3, SubmitBody(0, 0, 0, "b"))).status, 0u);
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 4, SubmitBody(0, 0, 0, "c"))).status, 0x58u);
    EXPECT_EQ(server_->store().Messages().size(), 2u);
    server_->LimitRate(0);
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 5, SubmitBody(0, 0, 0, "d"))).status, 0u);
}

TEST_F(SmppProviderTest, TheLinkDropsAfterTheGivenPdus) {
    auto client = Bound();
    server_->DropLinkAfter(1);
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 0, 0, "kept"))).status, 0u);
    client->Write(Pdu(kSubmitSm, 3, SubmitBody(0, 0, 0, "lost")));
    EXPECT_TRUE(Closed(*client)) << "closed without an answer";
    const auto messages = server_->store().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].utf8, "kept");
    // Once: the next link is served as usual.
    auto next = Bound();
    EXPECT_EQ(next->Exchange(Pdu(kEnquireLink, 2, "")).sequence, 2u);
}

TEST_F(SmppProviderTest, ASilentRequestGetsNoAnswerAndTheLinkGoesOn) {
    auto client = Bound();
    server_->StaySilent(kSubmitSm);
    client->Write(Pdu(kSubmitSm, 2, SubmitBody(0, 0, 0, "Hi")));
    // The next PDU the client sees answers the enquire_link sent after it.
    const ReplyPdu reply = client->Exchange(Pdu(kEnquireLink, 3, ""));
    EXPECT_EQ(reply.command_id, kEnquireLink | kResp);
    EXPECT_EQ(reply.sequence, 3u);
    EXPECT_TRUE(server_->store().Messages().empty());
}

TEST_F(SmppProviderTest, ItSendsAnUnknownCommandAndTakesTheNack) {
    auto client = Bound();
    server_->SendUnknownCommand();
    const ReplyPdu unknown = client->Read();
    EXPECT_EQ(unknown.length, 16u);
    EXPECT_EQ(unknown.command_id, 0x00000111u);
    EXPECT_EQ(unknown.status, 0u);
    EXPECT_NE(unknown.sequence, 0u);
    // generic_nack ESME_RINVCMDID with its sequence number.
    client->Write(Be32(16) + Be32(kGenericNack) + Be32(0x03) + Be32(unknown.sequence));
    for (int i = 0; i < 500 && server_->NacksReceived() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server_->NacksReceived(), 1u);
    // The nack is not answered: the next PDU is the enquire_link's answer.
    EXPECT_EQ(client->Exchange(Pdu(kEnquireLink, 4, "")).command_id, kEnquireLink | kResp);
}

TEST_F(SmppProviderTest, ItSendsMalformedPdus) {
    auto client = Bound();
    std::string octets;
    // A deliver_sm whose body ends inside service_type ("CMT", no NUL).
    server_->SendMalformedPdu(smpp::MalformedKind::kUnterminatedString);
    ASSERT_TRUE(client->ReadExact(19, octets));
    EXPECT_EQ(octets.substr(0, 12), Be32(19) + Be32(kDeliverSm) + Be32(0));
    EXPECT_EQ(octets.substr(16), "CMT");
    // A header no stream can frame.
    server_->SendMalformedPdu(smpp::MalformedKind::kHugeLength);
    ASSERT_TRUE(client->ReadExact(16, octets));
    EXPECT_EQ(octets.substr(0, 12), Be32(0xFFFFFFF0) + Be32(kDeliverSm) + Be32(0));
}

// Receipts with the failure states, their error code in "err:" and network_error_code (GSM),
// also when the submit asked for receipts of failures only.
TEST_F(SmppProviderTest, ReceiptsTellTheFailuresAsked) {
    struct Case {
        smpp::ReceiptFate fate;
        int error;
        const char* stat;
        const char* err;
        uint8_t state;
        uint8_t registered_delivery;
    } cases[] = {
        {smpp::ReceiptFate::kUndeliverable, 1, "UNDELIV", "001", 5, 1},
        {smpp::ReceiptFate::kExpired, 27, "EXPIRED", "027", 3, 2},
        {smpp::ReceiptFate::kRejected, 11, "REJECTD", "011", 8, 1},
    };
    auto client = Bound();
    uint32_t sequence = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        server_->FailReceipts({c.fate, c.error});
        const std::string id = MessageIdOf(client->Exchange(
            Pdu(kSubmitSm, sequence++, SubmitBody(0, c.registered_delivery, 0, "Bonjour"))));
        const ReplyPdu receipt = client->Read();
        EXPECT_EQ(receipt.command_id, kDeliverSm);
        EXPECT_EQ(receipt.body, ReceiptBody(id, c.stat, c.err, "Bonjour", c.state));
        client->Write(Pdu(kDeliverSm | kResp, receipt.sequence, C("")));
        const ReplyPdu query =
            client->Exchange(Pdu(kQuerySm, sequence++, C(id) + O({1, 1}) + C("33600000001")));
        EXPECT_EQ(query.body,
                  C(id) + C("231114221320000+") + O({c.state, static_cast<uint8_t>(c.error)}));
    }
}

}  // namespace
}  // namespace gateway_sim::testing
