// Each misbehaviour of the TCP side, observed on the socket.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "gateway_fixture.h"

namespace gateway_sim::testing {
namespace {

// These are the command ids the faults are keyed on; replies carry the same id with 0x80000000
// set.
constexpr uint32_t kLogin = 0x00000009;
constexpr uint32_t kReadStatus = 0x00000003;
constexpr uint32_t kSend = 0x00000004;

class TcpFaultsTest : public GatewayTest {
  protected:
    void SetUp() override { StartGateway(); }
    // The caller picks the sequence so that each reply can be matched to its request.
    std::string DemoLogin(uint32_t sequence) {
        return Pdu(kLogin, sequence, LoginBody("demo", "demo"));
    }
};

TEST_F(TcpFaultsTest, ForcedStatusAppliesToTheNextReplyOnly) {
    // Each pass arms the fault again. The forced reply is the 16-octet header alone, with no
    // credit body, and the next login on the same connection gets status 0, so the fault is spent
    // by that one reply.
    for (uint32_t forced : {13u, 1032u, 1040u, 1041u}) {
        server_->ForceStatus(kLogin, forced);
        auto client = Connect();
        const ReplyPdu reply = client->Exchange(DemoLogin(1));
        EXPECT_EQ(reply.command_id, 0x80000009u);
        EXPECT_EQ(reply.status, forced);
        EXPECT_EQ(reply.length, 16u);
        EXPECT_EQ(client->Exchange(DemoLogin(2)).status, 0u);
    }
}

TEST_F(TcpFaultsTest, ForcedStatusUntilClearedAndOnlyForItsCommand) {
    // The fault is keyed on kSend, so the login done by LoggedInDemo is answered normally.
    server_->ForceStatus(kSend, 1002, kUntilCleared);
    auto client = LoggedInDemo();  // the login is not touched
    const std::string send =
        Pdu(kSend, 2,
            C("") + O({0, 0}) + C("") + O({0, 0}) + C("+33611223344") + O({0, 0, 0}) + C("") +
                C("") + O({0, 0, 1, 0, 0}) + Tlv(0x0424, "x"));
    EXPECT_EQ(client->Exchange(send).status, 1002u);
    EXPECT_EQ(client->Exchange(send).status, 1002u);
    server_->ClearFaults();
    EXPECT_EQ(client->Exchange(send).status, 0u);
}

TEST_F(TcpFaultsTest, SilenceSkipsOneReplyAndKeepsTheConnection) {
    server_->StaySilent(kLogin);
    auto client = Connect();
    // Written without waiting for a reply; the reply to sequence 2 then arrives first, so no reply
    // was sent for sequence 1 and the connection stayed open.
    client->Write(DemoLogin(1));
    const ReplyPdu reply = client->Exchange(DemoLogin(2));
    EXPECT_EQ(reply.sequence, 2u);  // the first request never got its reply
    EXPECT_EQ(reply.status, 0u);
}

TEST_F(TcpFaultsTest, ResetMidReply) {
    server_->ResetMidReply(kLogin);
    auto client = Connect();
    client->Write(DemoLogin(1));
    std::string received;
    // A full login reply is 23 octets: the 16-octet header plus "CR=100" and its NUL.
    EXPECT_FALSE(client->ReadExact(23, received));  // "CR=100" reply: 23 octets
    EXPECT_LT(received.size(), 23u);
    char octet;
    // recv returning 0 or -1 shows the server closed or reset the connection after the partial
    // reply.
    const ssize_t got = recv(client->fd(), &octet, 1, 0);
    EXPECT_LE(got, 0);
}

TEST_F(TcpFaultsTest, GarbageLength) {
    // One length far too large and one below the header size; the body is still sent in full.
    for (uint32_t length : {0xFFFFFFF0u, 8u}) {
        server_->GarbageLength(kLogin, length);
        auto client = Connect();
        client->Write(DemoLogin(1));
        std::string octets;
        // ReadExact is used instead of Exchange because the length field cannot be trusted here.
        ASSERT_TRUE(client->ReadExact(23, octets));
        EXPECT_EQ(octets, Be32(length) + Be32(0x80000009) + Be32(0) + Be32(1) + C("CR=100"));
    }
}

TEST_F(TcpFaultsTest, ShortFieldCutsTheLastOctet) {
    server_->ShortField(kLogin);
    auto client = Connect();
    const ReplyPdu reply = client->Exchange(DemoLogin(1));
    // 22 = 16 + 6: the reply body keeps "CR=100" but loses its NUL.
    EXPECT_EQ(reply.length, 22u);
    EXPECT_EQ(reply.body, "CR=100");  // no NUL
}

TEST_F(TcpFaultsTest, UnknownTlvsFollowTheFirstOptionalParameter) {
    auto client = LoggedInDemo();
    const std::string send =
        Pdu(kSend, 2,
            C("") + O({0, 0}) + C("") + O({0, 0}) + C("+33611223344") + O({0, 0, 0}) + C("") +
                C("") + O({0, 0, 1, 0, 0}) + Tlv(0x0424, "x") + Tlv(0x1606, C("r") + C("n")));
    ASSERT_EQ(client->Exchange(send).status, 0u);
    // From here until it is turned off, replies gain the 0x1700 and 0x2001 parameters.
    server_->AddUnknownTlvs(true);
    const std::string unknown = Tlv(0x1700, "abc") + Tlv(0x2001, "");
    const std::string info = Tlv(0x1602, Be16(0) + Be32(0) + Be32(1) + Be32(1001));
    const std::string query = Pdu(kReadStatus, 3, C("1001") + O({0, 0}) + C(""));
    for (int i = 0; i < 2; ++i) {  // until cleared
        // The unknown parameters go right after the first optional parameter, the 0x1602
        // information, and before the 0x1606 names sent with the message.
        EXPECT_EQ(client->Exchange(query).body, C("000000001001") + C("") + O({1, 0}) + info +
                                                    unknown + Tlv(0x1606, C("r") + C("n")));
    }
    // A reply without optional parameters gets them at its end.
    EXPECT_EQ(client->Exchange(DemoLogin(4)).body, C("CR=99") + unknown);
    server_->AddUnknownTlvs(false);
    EXPECT_EQ(client->Exchange(DemoLogin(5)).body, C("CR=99"));
}

TEST_F(TcpFaultsTest, UnknownCommandGetsGenericNack) {
    auto client = Connect();
    // Command 0x21 is not one the gateway handles; the reply is generic_nack with status 3, and
    // the request's sequence is echoed.
    const ReplyPdu reply = client->Exchange(Pdu(0x00000021, 9, ""));
    EXPECT_EQ(reply.command_id, 0x80000000u);
    EXPECT_EQ(reply.status, 3u);
    EXPECT_EQ(reply.sequence, 9u);
}

TEST_F(TcpFaultsTest, GarbageRequestLengthClosesTheConnection) {
    // 15 is below the 16-octet header size; 0x7FFFFFFF is an oversized length. Only a bare header
    // is written.
    for (uint32_t length : {15u, 0x7FFFFFFFu}) {
        auto client = Connect();
        client->Write(Be32(length) + Be32(kLogin) + Be32(0) + Be32(1));
        std::string octets;
        // The connection closes without a single reply octet.
        EXPECT_FALSE(client->ReadExact(1, octets)) << length;
        EXPECT_TRUE(octets.empty());
    }
    // The gateway still serves others.
    auto client = Connect();
    EXPECT_EQ(client->Exchange(DemoLogin(1)).status, 0u);
}

}  // namespace
}  // namespace gateway_sim::testing
