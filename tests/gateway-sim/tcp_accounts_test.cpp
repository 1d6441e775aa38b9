// The three account requests over a real socket: creation with the password reaching the
// phone, activation by the first login, account information and modification.
#include <gtest/gtest.h>

#include "gateway_fixture.h"

namespace gateway_sim::testing {
namespace {

constexpr uint32_t kLogin = 0x00000009;
constexpr uint32_t kLogout = 0x00000006;
constexpr uint32_t kCreate = 0x00010201;
constexpr uint32_t kGetInfo = 0x00010202;
constexpr uint32_t kModify = 0x00010203;

// A create or modify record as the program sends it: identity fields padded with spaces,
// the others with NULs, the program identifier, the language little-endian at 1236.
std::string AccountRecord(const std::string& user_id, const std::string& password,
                          const std::string& last_name, const std::string& mobile) {
    std::string record(1260, '\0');
    Put(record, 0, "ETUJFAOJBCL", 20, ' ');
    Put(record, 20, user_id, 20, ' ');
    Put(record, 40, "Kq4mR2x", 10, ' ');
    Put(record, 50, password, 10, ' ');
    Put(record, 100, last_name, 20, '\0');
    Put(record, 120, "Jean", 20, '\0');
    Put(record, 470, mobile, 16, '\0');
    Put(record, 518, "jean@example.fr", 50, '\0');
    Put(record, 568, "33", 4, '\0');
    Put(record, 608, "REF42", 20, '\0');
    Put(record, 628, "PXNNZQMNMM", 20, '\0');
    record.replace(1236, 4, O({12, 0, 0, 0}));
    return record;
}

// The get-information record: the identity fields padded with NULs, the rest zero.
std::string IdentityRecord(const std::string& user_id, const std::string& password) {
    std::string record(1260, '\0');
    Put(record, 0, "ETUJFAOJBCL", 20, '\0');
    Put(record, 20, user_id, 20, '\0');
    Put(record, 40, "Kq4mR2x", 10, '\0');
    Put(record, 50, password, 10, '\0');
    return record;
}

class TcpAccountsTest : public GatewayTest {
  protected:
    void SetUp() override { StartGateway(); }

    std::unique_ptr<Client> CompanySession() {
        auto client = Connect();
        const ReplyPdu reply =
            client->Exchange(Pdu(kLogin, 1, LoginBody("ETUJFAOJBCL", "Kq4mR2x")));
        EXPECT_EQ(reply.status, 0u);
        EXPECT_EQ(reply.body, C("CR=0"));
        return client;
    }
};

TEST_F(TcpAccountsTest, CreatedAccountGetsItsPasswordByPhoneAndActivatesAtFirstLogin) {
    auto company = CompanySession();
    const ReplyPdu reply = company->Exchange(
        Pdu(kCreate, 2, Tlv(0x1601, AccountRecord("jdupont", "", "Dupont", "+33677889900"))));
    EXPECT_EQ(reply.command_id, 0x80010201u);
    EXPECT_EQ(reply.status, 0u);

    // The record comes back with its character fields padded with spaces and no password;
    // then the proposed identifier, an empty message and no password.
    std::string record = AccountRecord("jdupont", "", "Dupont", "+33677889900");
    Put(record, 50, "", 10, ' ');
    Put(record, 100, "Dupont", 20, ' ');
    Put(record, 120, "Jean", 20, ' ');
    Put(record, 470, "+33677889900", 16, ' ');
    Put(record, 518, "jean@example.fr", 50, ' ');
    Put(record, 568, "33", 4, ' ');
    const std::string strings = C("jdupont") + C("") + C("");
    EXPECT_EQ(reply.body, Tlv(0x1601, record) + Tlv(0x1609, Be16(10) + strings));

    const auto inbox = gateway_->Inbox("+33677889900");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sender, "ORVEL");
    const std::string prefix = "ORVEL : votre mot de passe est ";
    ASSERT_TRUE(inbox[0].text.starts_with(prefix));
    const std::string password = inbox[0].text.substr(prefix.size());
    EXPECT_EQ(password.size(), 8u);
    EXPECT_EQ(company->Exchange(Pdu(kLogout, 3, "")).status, 0u);

    auto user = Connect();
    EXPECT_EQ(user->Exchange(Pdu(kLogin, 1, LoginBody("jdupont", "wrong"))).status, 13u);
    // The first login activates the account; 1033 would tell of a newer program.
    ReplyPdu login = user->Exchange(Pdu(kLogin, 2, LoginBody("jdupont", password)));
    EXPECT_EQ(login.status, 0u);
    EXPECT_EQ(login.body, C("CR=10"));
    login = user->Exchange(Pdu(kLogin, 3, LoginBody("jdupont", password)));
    EXPECT_EQ(login.status, 0u);
    EXPECT_EQ(login.body, C("CR=10"));
}

// The bind ends with the user's strings; only optional parameters may follow them. Octets
// that do not form one (a further C-string) make the request unreadable. Newer runtime files
// never refuse a TCP login: the bind carries no master file version.
TEST_F(TcpAccountsTest, TheBindIsReadStrictlyAndNeverAnswersFilesObsolete) {
    VersionRules rules;
    rules.master_file_version = 9;
    gateway_->SetVersionRules(rules);
    const struct {
        const char* name;
        std::string tail;
        uint32_t status;
    } cases[] = {
        {"nothing after the user strings", "", 0},
        {"an optional parameter", Tlv(0x1234, "ab"), 0},
        {"one more C-string", C("7"), 1},
        {"a cut optional parameter", Be16(0x1234) + Be16(5) + "ab", 1},
    };
    for (const auto& c : cases) {
        auto client = Connect();
        const ReplyPdu reply = client->Exchange(Pdu(kLogin, 1, LoginBody("demo", "demo") + c.tail));
        EXPECT_EQ(reply.command_id, 0x80000009u) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.status == 0 ? C("CR=100") : "") << c.name;
    }
}

TEST_F(TcpAccountsTest, PasswordCanTravelInTheCreateReply) {
    GatewayOptions options;
    options.welcome_message = "http://gw/welcome_%s.html";
    TcpServerOptions server_options;
    server_options.commands.password_in_create_reply = true;
    server_->Stop();
    StartGateway(options, server_options);
    auto company = CompanySession();
    const ReplyPdu reply = company->Exchange(
        Pdu(kCreate, 2, Tlv(0x1601, AccountRecord("jdupont", "", "Dupont", "0677889900"))));
    ASSERT_EQ(reply.status, 0u);
    const std::string password =
        gateway_->Inbox("+33677889900").at(0).text.substr(31);  // after the fixed text
    const std::string strings = C("jdupont") + C("http://gw/welcome_%s.html") + C(password);
    EXPECT_EQ(reply.body.substr(4 + 1260),
              Tlv(0x1609, Be16(static_cast<uint16_t>(strings.size())) + strings));
}

TEST_F(TcpAccountsTest, CreateRefusals) {
    auto company = CompanySession();
    auto create = [&](const std::string& record) {
        return company->Exchange(Pdu(kCreate, 2, Tlv(0x1601, record)));
    };
    // Taken identifier (any case): 1029, with a free one proposed.
    ReplyPdu reply = create(AccountRecord("Demo", "", "X", "+33677889900"));
    EXPECT_EQ(reply.status, 1029u);
    EXPECT_EQ(reply.body, Tlv(0x1609, Be16(8) + C("Demo1") + C("") + C("")));
    // The demo account's mobile number.
    EXPECT_EQ(create(AccountRecord("other", "", "X", "+33612345678")).status, 1042u);
    // Identifier starting with a digit, of one character, or mobile not a number: 1046.
    EXPECT_EQ(create(AccountRecord("1abc", "", "X", "+33677889900")).status, 1046u);
    EXPECT_EQ(create(AccountRecord("a", "", "X", "+33677889900")).status, 1046u);
    EXPECT_EQ(create(AccountRecord("other", "", "X", "06-abc")).status, 1046u);
    // A record of the wrong size.
    EXPECT_EQ(company->Exchange(Pdu(kCreate, 3, Tlv(0x1601, std::string(1259, '\0')))).status, 1u);
    // A user session may not create; no session at all gets 4.
    auto demo = LoggedInDemo();
    EXPECT_EQ(demo->Exchange(
                      Pdu(kCreate, 2, Tlv(0x1601, AccountRecord("other", "", "X", "+33677889900"))))
                  .status,
              257u);
    auto anonymous = Connect();
    EXPECT_EQ(anonymous
                  ->Exchange(
                      Pdu(kCreate, 1, Tlv(0x1601, AccountRecord("other", "", "X", "+33677889900"))))
                  .status,
              4u);
    EXPECT_FALSE(gateway_->FindAccount("other").has_value());
}

TEST_F(TcpAccountsTest, GetAndModifyAccount) {
    auto client = LoggedInDemo();
    ReplyPdu reply =
        client->Exchange(Pdu(kGetInfo, 2, Tlv(0x1601, IdentityRecord("demo", "demo"))));
    EXPECT_EQ(reply.command_id, 0x80010202u);
    EXPECT_EQ(reply.status, 0u);
    std::string expected(1260, '\0');
    Put(expected, 0, "ETUJFAOJBCL", 20, ' ');
    Put(expected, 20, "demo", 20, ' ');
    Put(expected, 40, "Kq4mR2x", 10, ' ');
    Put(expected, 50, "demo", 10, ' ');
    Put(expected, 100, "Demo", 20, ' ');
    Put(expected, 120, "Compte", 20, ' ');
    Put(expected, 470, "+33612345678", 16, ' ');
    Put(expected, 518, "demo@example.com", 50, ' ');
    Put(expected, 568, "33", 4, ' ');
    expected.replace(1236, 4, O({12, 0, 0, 0}));
    EXPECT_EQ(reply.body, Tlv(0x1601, expected));

    // The program sends back what it read with the name changed; a field it does not use
    // (offset 140) is carried unchanged.
    std::string changed = expected;
    Put(changed, 100, "Martin", 20, '\0');
    Put(changed, 140, "kept", 80, '\0');
    reply = client->Exchange(Pdu(kModify, 3, Tlv(0x1601, changed)));
    EXPECT_EQ(reply.command_id, 0x80010203u);
    EXPECT_EQ(reply.status, 0u);
    reply = client->Exchange(Pdu(kGetInfo, 4, Tlv(0x1601, IdentityRecord("demo", "demo"))));
    Put(expected, 100, "Martin", 20, ' ');
    Put(expected, 140, "kept", 80, '\0');
    EXPECT_EQ(reply.body, Tlv(0x1601, expected));

    // Refusals: wrong password, another account, not logged in.
    EXPECT_EQ(client->Exchange(Pdu(kGetInfo, 5, Tlv(0x1601, IdentityRecord("demo", "x")))).status,
              13u);
    Put(changed, 20, "someone", 20, ' ');
    EXPECT_EQ(client->Exchange(Pdu(kModify, 6, Tlv(0x1601, changed))).status, 257u);
    auto anonymous = Connect();
    EXPECT_EQ(
        anonymous->Exchange(Pdu(kGetInfo, 1, Tlv(0x1601, IdentityRecord("demo", "demo")))).status,
        4u);
}

}  // namespace
}  // namespace gateway_sim::testing
