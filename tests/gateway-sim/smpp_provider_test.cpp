// The standard-provider side on real sockets: binds, submits and their receipts, long texts
// in parts, keepalive, unbind both ways and what it answers to what it does not know. The
// client's octets are written by hand from the SMPP 3.4 tables.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "smpp_fixture.h"

namespace gateway_sim::testing {
namespace {

TEST_F(SmppProviderTest, BindsAreAcceptedOrRefusedWithTheStandardStatus) {
    struct Case {
        uint32_t command;
        const char* system_id;
        const char* password;
        uint32_t status;
    } cases[] = {
        {kBindTransceiver, "acme", "secret1", 0x00},
        {kBindTransmitter, "acme", "secret1", 0x00},
        {kBindReceiver, "acme", "secret1", 0x00},
        {kBindTransceiver, "acme", "wrong", 0x0E},      // ESME_RINVPASWD
        {kBindTransmitter, "nobody", "secret1", 0x0F},  // ESME_RINVSYSID
        {kBindReceiver, "locked", "pw", 0x0D},          // ESME_RBINDFAIL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system_id) + "/" + c.password);
        auto client = Connect();
        const ReplyPdu reply =
            client->Exchange(Pdu(c.command, 7, BindBody(c.system_id, c.password)));
        EXPECT_EQ(reply.command_id, c.command | kResp);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.sequence, 7u);
        if (c.status == 0) {
            // system_id, then sc_interface_version 0x34.
            EXPECT_EQ(reply.body, C("ondapost-sim") + Tlv(0x0210, O({0x34})));
        } else {
            EXPECT_EQ(reply.length, 16u) << "a refused bind is answered with the header alone";
        }
    }
    // A second bind on a bound link: ESME_RALYBND.
    auto bound = Bound();
    EXPECT_EQ(bound->Exchange(Pdu(kBindTransmitter, 2, BindBody("acme", "secret1"))).status, 0x05u);
    // The operator's own login shares bind_transceiver's id but not its fields: refused.
    auto operator_login = Connect();
    EXPECT_NE(operator_login->Exchange(Pdu(kBindTransceiver, 1, LoginBody("demo", "demo"))).status,
              0u);
    // The table's links are closed; the gateway sees their ends in its own time.
    for (int i = 0; i < 500 && server_->BoundSessions() != 1u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server_->BoundSessions(), 1u);
}

TEST_F(SmppProviderTest, SubmitsNeedABindThatMaySend) {
    auto unbound = Connect();
    const ReplyPdu before = unbound->Exchange(Pdu(kSubmitSm, 1, SubmitBody(0, 0, 0, "Hi")));
    EXPECT_EQ(before.command_id, kSubmitSm | kResp);
    EXPECT_EQ(before.status, 0x04u);  // ESME_RINVBNDSTS
    auto receiver = Bound(kBindReceiver);
    EXPECT_EQ(receiver->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 0, 0, "Hi"))).status, 0x04u);
    EXPECT_TRUE(server_->store().Messages().empty());
}

// A submit answered with an id of this SMSC's own; its receipt comes as deliver_sm in the real
// SMSC form to the transceiver, and query_sm answers from what the SMSC knows.
TEST_F(SmppProviderTest, ASubmitGetsAnIdAReceiptAndAQueryAnswer) {
    auto client = Bound();
    const ReplyPdu resp = client->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 1, 0, "Hello")));
    EXPECT_EQ(resp.command_id, 0x80000004u);
    EXPECT_EQ(resp.status, 0u);
    EXPECT_EQ(resp.sequence, 2u);
    const std::string id = MessageIdOf(resp);
    ASSERT_FALSE(id.empty());
    EXPECT_LE(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;

    const ReplyPdu receipt = client->Read();
    EXPECT_EQ(receipt.command_id, kDeliverSm);
    EXPECT_EQ(receipt.status, 0u);
    EXPECT_EQ(receipt.body, ReceiptBody(id, "DELIVRD", "000", "Hello", 2));
    client->Write(Pdu(kDeliverSm | kResp, receipt.sequence, C("")));

    const ReplyPdu done = client->Exchange(Pdu(kQuerySm, 4, C(id) + O({1, 1}) + C("33600000001")));
    EXPECT_EQ(done.status, 0u);
    EXPECT_EQ(done.body, C(id) + C("231114221320000+") + O({2, 0}));
    // An id it never gave: ESME_RQUERYFAIL.
    EXPECT_EQ(client->Exchange(Pdu(kQuerySm, 5, C("ffff") + O({1, 1}) + C("33600000001"))).status,
              0x67u);

    const auto messages = server_->store().Inbox("33611223344");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].utf8, "Hello");
    EXPECT_EQ(messages[0].source, "33600000001");
    EXPECT_EQ(messages[0].message_ids, std::vector<std::string>{id});
}

// Before its delay has passed a message is en route, with no final date.
TEST_F(SmppProviderTest, AQueryBeforeTheReceiptSaysEnRoute) {
    StartServer(std::chrono::hours(1));
    auto client = Bound();
    const std::string id =
        MessageIdOf(client->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 1, 0, "Hello"))));
    const ReplyPdu pending =
        client->Exchange(Pdu(kQuerySm, 3, C(id) + O({1, 1}) + C("33600000001")));
    EXPECT_EQ(pending.command_id, 0x80000003u);
    EXPECT_EQ(pending.status, 0u);
    EXPECT_EQ(pending.body, C(id) + C("") + O({1, 0}));
    // Another system may not ask about it.
    auto other = Connect();
    EXPECT_EQ(other->Exchange(Pdu(kBindTransceiver, 1, BindBody("other", "pw"))).status, 0u);
    EXPECT_EQ(other->Exchange(Pdu(kQuerySm, 2, C(id) + O({1, 1}) + C("33600000001"))).status,
              0x67u);
}

// Receipts go to a receiver or transceiver bind of the sending system only: not to the
// transmitter that sent it, not to another system's receiver.
TEST_F(SmppProviderTest, ReceiptsReachTheSendersReceiverBind) {
    auto transmitter = Bound(kBindTransmitter);
    auto stranger = Connect();
    EXPECT_EQ(stranger->Exchange(Pdu(kBindReceiver, 1, BindBody("other", "pw"))).status, 0u);
    const std::string id =
        MessageIdOf(transmitter->Exchange(Pdu(kSubmitSm, 2, SubmitBody(0, 1, 0, "Ping"))));

    // No receiver bound yet: the receipt waits for one.
    auto receiver = Bound(kBindReceiver);
    const ReplyPdu receipt = receiver->Read();
    EXPECT_EQ(receipt.command_id, kDeliverSm);
    EXPECT_EQ(receipt.body, ReceiptBody(id, "DELIVRD", "000", "Ping", 2));

    // Neither of the others got anything: their next PDU is the answer to their own request.
    EXPECT_EQ(transmitter->Exchange(Pdu(kEnquireLink, 9, "")).command_id, kEnquireLink | kResp);
    EXPECT_EQ(stranger->Exchange(Pdu(kEnquireLink, 9, "")).command_id, kEnquireLink | kResp);
}

// A UCS-2 text of 300 characters sent as five UDH parts, out of order, arrives whole; the same
// in message_payload; a GSM text with an extension character decodes.
TEST_F(SmppProviderTest, LongTextsArriveWhole) {
    std::u16string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char16_t>(i % 3 == 0 ? 0x0391 + i % 24 : i % 3 == 1 ? 0x4E00 + i : 'a');
    std::vector<std::string> parts;
    for (size_t start = 0, number = 1; start < text.size(); start += 67, ++number) {
        std::string octets = O({0x05, 0x00, 0x03, 0x2A, 5, static_cast<uint8_t>(number)});
        for (size_t i = start; i < std::min(text.size(), start + 67); ++i)
            octets += O({static_cast<uint8_t>(text[i] >> 8), static_cast<uint8_t>(text[i] & 0xFF)});
        parts.push_back(octets);
    }
    ASSERT_EQ(parts.size(), 5u);
    auto client = Bound();
    // A stray part numbered past the total joins nothing.
    const std::string stray = O({0x05, 0x00, 0x03, 0x2A, 5, 9, 0x00, 0x41});
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 1, SubmitBody(0x40, 0, 0x08, stray))).status, 0u);
    uint32_t sequence = 2;
    for (size_t index : {2, 0, 1, 4, 3}) {
        const ReplyPdu reply =
            client->Exchange(Pdu(kSubmitSm, sequence++, SubmitBody(0x40, 0, 0x08, parts[index])));
        EXPECT_EQ(reply.status, 0u) << index;
        EXPECT_EQ(server_->store().Messages().size(), index == 3 ? 1u : 0u)
            << "whole only once every part is in";
    }
    std::string payload;
    for (char16_t unit : text)
        payload += O({static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit & 0xFF)});
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 10, SubmitBody(0, 0, 0x08, "", Tlv(0x0424, payload))))
                  .status,
              0u);
    // GSM 03.38 unpacked: "Prix 5" escape-e (the euro sign).
    EXPECT_EQ(client->Exchange(Pdu(kSubmitSm, 11, SubmitBody(0, 0, 0, "Prix 5\x1B\x65"))).status,
              0u);

    const auto messages = server_->store().Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].parts, 5u);
    EXPECT_EQ(messages[0].message_ids.size(), 5u);
    EXPECT_EQ(messages[1].text, text);
    EXPECT_TRUE(messages[1].in_payload);
    EXPECT_EQ(messages[2].utf8, "Prix 5\xE2\x82\xAC");
    EXPECT_EQ(server_->store().PartsAccepted(), 8u);
}

TEST_F(SmppProviderTest, EnquireLinkAndUnbindBothWays) {
    auto client = Connect();
    // enquire_link is answered bound or not, with its own sequence number.
    ReplyPdu reply = client->Exchange(Pdu(kEnquireLink, 41, ""));
    EXPECT_EQ(reply.command_id, 0x80000015u);
    EXPECT_EQ(reply.length, 16u);
    EXPECT_EQ(reply.sequence, 41u);

    auto bound = Bound();
    reply = bound->Exchange(Pdu(kUnbind, 2, ""));
    EXPECT_EQ(reply.command_id, 0x80000006u);
    EXPECT_EQ(reply.status, 0u);
    EXPECT_EQ(reply.sequence, 2u);
    EXPECT_TRUE(Closed(*bound));

    // The SMSC unbinds: the client answers and the link closes.
    auto second = Bound();
    server_->UnbindAll();
    const ReplyPdu unbind = second->Read();
    EXPECT_EQ(unbind.command_id, kUnbind);
    EXPECT_EQ(unbind.length, 16u);
    second->Write(Pdu(kUnbind | kResp, unbind.sequence, ""));
    EXPECT_TRUE(Closed(*second));
}

TEST_F(SmppProviderTest, WhatItCannotTakeGetsGenericNack) {
    auto client = Bound();
    // A command the standard does not have: ESME_RINVCMDID, same sequence, link kept.
    ReplyPdu reply = client->Exchange(Pdu(0x00000111, 5, ""));
    EXPECT_EQ(reply.command_id, kGenericNack);
    EXPECT_EQ(reply.status, 0x03u);
    EXPECT_EQ(reply.sequence, 5u);
    // A submit_sm whose service_type never ends: refused by the reader, link kept.
    reply = client->Exchange(Pdu(kSubmitSm, 6, "CMT"));
    EXPECT_EQ(reply.command_id, kGenericNack);
    EXPECT_EQ(reply.status, 0x02u);  // ESME_RINVCMDLEN
    EXPECT_EQ(reply.sequence, 6u);
    EXPECT_EQ(client->Exchange(Pdu(kEnquireLink, 7, "")).sequence, 7u);
    EXPECT_TRUE(server_->store().Messages().empty());

    // A header that cannot be framed: generic_nack, then the link closes.
    for (uint32_t length : {8u, 0xFFFFFFF0u}) {
        auto framed = Bound();
        framed->Write(Be32(length) + Be32(kEnquireLink) + Be32(0) + Be32(9));
        reply = framed->Read();
        EXPECT_EQ(reply.command_id, kGenericNack) << length;
        EXPECT_EQ(reply.status, 0x02u);
        EXPECT_EQ(reply.sequence, 9u);
        EXPECT_TRUE(Closed(*framed));
    }
}

}  // namespace
}  // namespace gateway_sim::testing
