// Login, send, read status and processed messages over a real socket, requests written by
// hand from the command tables.
#include <gtest/gtest.h>

#include "gateway_fixture.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim::testing {
namespace {

// These are request command ids; each reply carries the same id with 0x80000000 set.
constexpr uint32_t kLogin = 0x00000009;
constexpr uint32_t kLogout = 0x00000006;
constexpr uint32_t kSend = 0x00000004;
constexpr uint32_t kReadStatus = 0x00000003;
constexpr uint32_t kProcessed = 0x00010206;

// The fields are, in order: an empty C-string, two zero octets, the sender, two octets, the
// destination, three octets, the schedule C-string (empty for an immediate send), an empty
// C-string, five octets, the text in 0x0424, a 0x0005 parameter of 2, and then more_tlvs.
std::string SendBody(const std::string& destination, const std::string& text,
                     const std::string& more_tlvs = "", const std::string& schedule = "") {
    return C("") + O({0, 0}) + C("+33600000001") + O({0, 0}) + C(destination) + O({0, 0, 0}) +
           C(schedule) + C("") + O({0, 0, 1, 0, 0}) + Tlv(0x0424, text) + Tlv(0x0005, O({2})) +
           more_tlvs;
}

// Both the short "1001" form and the zero-padded "000000001001" form of an identifier are
// accepted.
std::string ReadStatusBody(const std::string& message_id) {
    return C(message_id) + O({0, 0}) + C("");
}

// The expected 0x1602 parameter: a zero 16-bit field and a zero 32-bit field, then cost and
// reference.
std::string MessageInfo(uint32_t cost, uint32_t reference) {
    return Tlv(0x1602, Be16(0) + Be32(0) + Be32(cost) + Be32(reference));
}

class TcpMessagesTest : public GatewayTest {
  protected:
    void SetUp() override { StartGateway(); }
};

TEST_F(TcpMessagesTest, LoginAnswersCreditsOrRefuses) {
    struct Case {
        std::string user, password;
        uint32_t status;
        std::string body;
    };
    // The expected length is 16 plus the body: "CR=100" with its NUL gives 23; a refusal is the
    // header alone.
    const Case cases[] = {
        {"demo", "demo", 0, C("CR=100")},
        {"DEMO", "demo", 0, C("CR=100")},  // identifiers are not case-sensitive
        {"demo", "wrong", 13, ""},
        {"nobody", "demo", 13, ""},
    };
    for (const Case& c : cases) {
        auto client = Connect();
        const ReplyPdu reply = client->Exchange(Pdu(kLogin, 7, LoginBody(c.user, c.password)));
        EXPECT_EQ(reply.command_id, 0x80000009u) << c.user;
        EXPECT_EQ(reply.status, c.status) << c.user << "/" << c.password;
        EXPECT_EQ(reply.sequence, 7u);
        EXPECT_EQ(reply.length, 16 + c.body.size());
        EXPECT_EQ(reply.body, c.body);
    }
    // A wrong company password refuses even the right account.
    auto client = Connect();
    // The explicit count of 33 keeps the embedded NULs; built from the literal alone, the string
    // would stop at the first NUL.
    const std::string body =
        std::string("ETUJFAOJBCL\0Kq4mR2X\0ZIROR130\0\x01\x00\x00\0", 33) + C("demo") + C("demo");
    EXPECT_EQ(client->Exchange(Pdu(kLogin, 1, body)).status, 13u);
}

TEST_F(TcpMessagesTest, BlockedAccountOrCompanyIsRefusedAtLogin) {
    gateway_->BlockAccount("demo", true);
    // One connection serves all three logins, so a refusal does not close it.
    auto client = Connect();
    EXPECT_EQ(client->Exchange(Pdu(kLogin, 1, LoginBody("demo", "demo"))).status, 1040u);
    gateway_->BlockAccount("demo", false);
    gateway_->BlockCompany(true);
    EXPECT_EQ(client->Exchange(Pdu(kLogin, 2, LoginBody("demo", "demo"))).status, 1041u);
    gateway_->BlockCompany(false);
    EXPECT_EQ(client->Exchange(Pdu(kLogin, 3, LoginBody("demo", "demo"))).status, 0u);
}

TEST_F(TcpMessagesTest, ObsoleteProgramIsRefusedAtLogin) {
    GatewayOptions options;
    options.minimum_program_version = 131;
    server_->Stop();
    // The gateway restarts with a minimum program version; the login as LoginBody writes it falls
    // below that minimum and gets 1032.
    StartGateway(options);
    auto client = Connect();
    EXPECT_EQ(client->Exchange(Pdu(kLogin, 1, LoginBody("demo", "demo"))).status, 1032u);
}

TEST_F(TcpMessagesTest, SendNeedsALogin) {
    auto client = Connect();
    const ReplyPdu reply = client->Exchange(Pdu(kSend, 1, SendBody("+33611223344", "Bonjour")));
    EXPECT_EQ(reply.command_id, 0x80000004u);
    // Without a login the reply is status 4 with no body.
    EXPECT_EQ(reply.status, 4u);
    EXPECT_EQ(reply.body, "");
    // And so after a logout, whose reply is the header alone.
    auto logged = LoggedInDemo();
    const ReplyPdu logout = logged->Exchange(Pdu(kLogout, 2, ""));
    EXPECT_EQ(logout.command_id, 0x80000006u);
    EXPECT_EQ(logout.status, 0u);
    EXPECT_EQ(logout.length, 16u);
    EXPECT_EQ(logged->Exchange(Pdu(kSend, 3, SendBody("+33611223344", "Bonjour"))).status, 4u);
}

TEST_F(TcpMessagesTest, SendAnswersReferenceAndCostAndDebits) {
    auto client = LoggedInDemo();
    ReplyPdu reply = client->Exchange(Pdu(kSend, 2, SendBody("+33611223344", "Bonjour")));
    EXPECT_EQ(reply.command_id, 0x80000004u);
    EXPECT_EQ(reply.status, 0u);
    EXPECT_EQ(reply.sequence, 2u);
    // The body is the message identifier as a C-string, then the cost in 0x1601: one credit for a
    // one-part message.
    EXPECT_EQ(reply.body, C("1001") + Tlv(0x1601, Be32(1)));

    // 161 characters make two parts; the United States cost 3 a part.
    reply = client->Exchange(Pdu(kSend, 3, SendBody("+12125550100", std::string(161, 'x'))));
    EXPECT_EQ(reply.body, C("1002") + Tlv(0x1601, Be32(6)));

    // 100 starting credits minus 1 and 6; a new login reports the same 93.
    EXPECT_EQ(gateway_->FindAccount("demo")->credits, 100 - 1 - 6);
    auto again = Connect();
    EXPECT_EQ(again->Exchange(Pdu(kLogin, 1, LoginBody("demo", "demo"))).body, C("CR=93"));
}

TEST_F(TcpMessagesTest, SendRefusals) {
    auto client = LoggedInDemo();
    // With one credit left, the 200-character text below costs more than the account holds.
    gateway_->SetCredits("demo", 1);
    struct Case {
        std::string name, body;
        uint32_t status;
    };
    // Each refusal below leaves the balance at 1, as checked after the loop; the truncated body
    // stops after 20 octets, in the middle of a field, and gets status 1.
    const Case cases[] = {
        {"not a number", SendBody("hello", "x"), 11},
        {"number too long", SendBody("+336112233441122334455", "x"), 11},
        {"no route", SendBody("+99912345678", "x"), 1024},
        {"not enough credits", SendBody("+33611223344", std::string(200, 'x')), 1026},
        {"unreadable deferred date", SendBody("+33611223344", "x", "", "23111"), 97},
        {"truncated body", SendBody("+33611223344", "x").substr(0, 20), 1},
    };
    for (const Case& c : cases) {
        const ReplyPdu reply = client->Exchange(Pdu(kSend, 5, c.body));
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, "") << c.name;
    }
    EXPECT_EQ(gateway_->FindAccount("demo")->credits, 1);

    // A company session may not send.
    auto company = Connect();
    // A company login answers CR=0 and may not send: 1025.
    ASSERT_EQ(company->Exchange(Pdu(kLogin, 1, LoginBody("ETUJFAOJBCL", "Kq4mR2x"))).body,
              C("CR=0"));
    EXPECT_EQ(company->Exchange(Pdu(kSend, 2, SendBody("+33611223344", "x"))).status, 1025u);
}

TEST_F(TcpMessagesTest, CostCanTravelInMessageInfo) {
    TcpServerOptions options;
    // With this option the cost moves into the 0x1602 information next to the reference, instead
    // of a 0x1601 parameter; this message costs 2.
    options.commands.send_cost_in_1602 = true;
    server_->Stop();
    StartGateway({}, options);
    auto client = LoggedInDemo();
    const ReplyPdu reply = client->Exchange(Pdu(kSend, 2, SendBody("+32470123456", "Hallo")));
    EXPECT_EQ(reply.body, C("1001") + MessageInfo(2, 1001));
}

TEST_F(TcpMessagesTest, ReadStatusMovesForwardToDelivered) {
    auto client = LoggedInDemo();
    const std::string names = Tlv(0x1606, C("ref1") + C("Alice"));
    ASSERT_EQ(client->Exchange(Pdu(kSend, 2, SendBody("+33611223344", "Bonjour", names))).status,
              0u);
    const std::string query = Pdu(kReadStatus, 3, ReadStatusBody("000000001001"));
    // Every status reply ends with the message information and the 0x1606 names as they were sent.
    const std::string tail = MessageInfo(1, 1001) + names;

    // Handed to the gateway: message_state 1.
    ReplyPdu reply = client->Exchange(query);
    EXPECT_EQ(reply.command_id, 0x80000003u);
    EXPECT_EQ(reply.status, 0u);
    // The date C-string stays empty until the message reaches a final state; the two octets after
    // it are message state and error code.
    EXPECT_EQ(reply.body, C("000000001001") + C("") + O({1, 0}) + tail);
    EXPECT_TRUE(gateway_->Inbox("+33611223344").empty());

    // In transit: message_state 0 with no error.
    Advance(std::chrono::milliseconds(2000));
    reply = client->Exchange(query);
    EXPECT_EQ(reply.body, C("000000001001") + C("") + O({0, 0}) + tail);

    // Delivered: message_state 2 and the final date; the phone got the text.
    Advance(std::chrono::milliseconds(5000));
    reply = client->Exchange(query);
    // The date is the delivery time on the fixture clock, as the gateway writes it.
    EXPECT_EQ(reply.body, C("000000001001") + C("231114221320000+") + O({2, 0}) + tail);
    const auto inbox = gateway_->Inbox("+33611223344");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sender, "+33600000001");
    EXPECT_EQ(inbox[0].text, "Bonjour");
}

TEST_F(TcpMessagesTest, FailingNumberEndsFailedAndIsRefunded) {
    gateway_->SetFailingNumber("+33622334455", true);
    auto client = LoggedInDemo();
    ASSERT_EQ(client->Exchange(Pdu(kSend, 2, SendBody("+33611110000", "a"))).status, 0u);
    ASSERT_EQ(client->Exchange(Pdu(kSend, 3, SendBody("+33622334455", "b"))).status, 0u);
    // Each send debits one credit before any outcome is known.
    EXPECT_EQ(gateway_->FindAccount("demo")->credits, 98);
    Advance(std::chrono::milliseconds(7000));
    for (const char* id : {"1001", "000000001002"}) {
        const ReplyPdu reply = client->Exchange(Pdu(kReadStatus, 4, ReadStatusBody(id)));
        // "1001" maps to reference 1001 and the padded "000000001002" to 1002, which also shows
        // that both identifier forms are read.
        const uint32_t reference = std::string(id).ends_with("1") ? 1001 : 1002;
        // message_state 5 (undeliverable), error code 51.
        EXPECT_EQ(reply.body, C(reference == 1001 ? "000000001001" : "000000001002") +
                                  C("231114221320000+") + O({5, 51}) + MessageInfo(1, reference))
            << id;
    }
    // Both messages ended in state 5, and both debits are returned, bringing the balance back to
    // 100.
    EXPECT_EQ(gateway_->FindAccount("demo")->credits, 100);
    EXPECT_TRUE(gateway_->Inbox("+33611110000").empty());
}

TEST_F(TcpMessagesTest, ReadStatusOfAnotherAccountsMessageIsRefused) {
    Account other;
    other.user_id = "other";
    other.password = "pw";
    other.activated = true;
    gateway_->AddAccount(other);
    auto demo = LoggedInDemo();
    ASSERT_EQ(demo->Exchange(Pdu(kSend, 2, SendBody("+33611223344", "x"))).status, 0u);
    auto client = Connect();
    ASSERT_EQ(client->Exchange(Pdu(kLogin, 1, LoginBody("other", "pw"))).status, 0u);
    // Another account's message gets 1027, the same status as an identifier that is not a number
    // ("12x"), not status 1.
    EXPECT_EQ(client->Exchange(Pdu(kReadStatus, 2, ReadStatusBody("1001"))).status, 1027u);
    EXPECT_EQ(client->Exchange(Pdu(kReadStatus, 3, ReadStatusBody("12x"))).status, 1027u);
}

TEST_F(TcpMessagesTest, DeferredMessageWaitsForItsTime) {
    auto client = LoggedInDemo();
    // Deferred to 22:20:00, 400 seconds after the clock's start.
    ASSERT_EQ(client
                  ->Exchange(Pdu(kSend, 2,
                                 SendBody("+33611223344", "x", "",
                                          "2311142220"
                                          "0001+")))
                  .status,
              0u);
    // Seven seconds would deliver an immediate message; this one is still in state 1 because its
    // time has not come.
    Advance(std::chrono::milliseconds(7000));
    const std::string query = Pdu(kReadStatus, 3, ReadStatusBody("1001"));
    // Octet 13 follows the 12-character identifier and its NUL; these 3 octets are the empty date
    // and the state/error pair.
    EXPECT_EQ(client->Exchange(query).body.substr(13, 3), C("") + O({1, 0}));
    // The clock goes to the scheduled time plus the scaled 7 s a delivery takes.
    clock_.Set(std::chrono::system_clock::from_time_t(kStart + 400) +
               ScaledWait(std::chrono::milliseconds(7000)));
    // 19 octets: the 16-character date, its NUL, state 2 and error 0.
    EXPECT_EQ(client->Exchange(query).body.substr(13, 19), C("231114222000000+") + O({2, 0}));
}

TEST_F(TcpMessagesTest, ProcessedMessageCarriesTheWholeMessage) {
    auto client = LoggedInDemo();
    const std::string names = Tlv(0x1606, C("ref1") + C("Alice"));
    const std::string options =
        Tlv(0x020B, Be16(9200)) + Tlv(0x020A, Be16(16)) + Tlv(0x1605, Be16(3) + "a@b.fr") + names;
    ASSERT_EQ(client->Exchange(Pdu(kSend, 2, SendBody("+33611223344", "Bonjour", options))).status,
              0u);
    // Both lookups start with a 32-bit kind: 0 finds a message by its reference; 1 finds the next
    // final message. Both end with an empty "since" date.
    const std::string by_reference = Be32(0) + Be32(1001) + C("");
    const std::string next_final = Be32(1) + Be32(1) + C("");

    // Not final yet: found by reference (state 2, handed over), not as a final one.
    ReplyPdu reply = client->Exchange(Pdu(kProcessed, 3, next_final));
    EXPECT_EQ(reply.command_id, 0x80010206u);
    // Before delivery, the lookup of a final message finds nothing: 1027.
    EXPECT_EQ(reply.status, 1027u);

    Advance(std::chrono::milliseconds(7000));
    // The reply rebuilds the whole message, including its delivery date, its reference and every
    // optional parameter.
    const std::string expected =
        C("") + O({0, 0}) + C("+33600000001") + O({0, 0}) + C("+33611223344") + O({0, 0, 0}) +
        C("") + C("") + C("231114221320000+") + Be32(1001) + Be32(0) + Be32(3) + Be32(0) +
        O({0, 1}) + Tlv(0x0005, O({2})) + Tlv(0x020A, Be16(16)) + Tlv(0x020B, Be16(9200)) +
        Tlv(0x0424, "Bonjour") + MessageInfo(1, 1001) + Tlv(0x1605, Be16(3) + "a@b.fr") + names;
    // Once the message is delivered, both lookups return the same body.
    for (const std::string& body : {by_reference, next_final}) {
        reply = client->Exchange(Pdu(kProcessed, 4, body));
        EXPECT_EQ(reply.status, 0u);
        EXPECT_EQ(reply.body, expected);
    }
    // Kind 3 is not a kind; a message received after the "since" date does not exist yet.
    EXPECT_EQ(client->Exchange(Pdu(kProcessed, 5, Be32(3) + Be32(1001) + C(""))).status, 1u);
    // A "since" date later than the message was received gives 1027.
    EXPECT_EQ(client
                  ->Exchange(Pdu(kProcessed, 6,
                                 Be32(0) + Be32(1001) +
                                     C("2311142300"
                                       "0001+")))
                  .status,
              1027u);
    auto anonymous = Connect();
    // Without a login, this command gets status 4 as well.
    EXPECT_EQ(anonymous->Exchange(Pdu(kProcessed, 1, by_reference)).status, 4u);
}

}  // namespace
}  // namespace gateway_sim::testing
