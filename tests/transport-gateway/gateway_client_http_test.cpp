// The gateway client's connection alternation and its HTTP rules, against a web server of the
// test serving hand-written answers.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "gateway-sim/tcp/local_gateway.h"
#include "test_web_server.h"
#include "transport/gateway/gateway_client.h"

using namespace ondapost::transport;
using namespace ondapost::data;

namespace {

// The server is destroyed when the function returns. The port it held is then closed, so a
// connection to it fails.
int ClosedPort() {
    TestWebServer gone;
    return gone.port();
}

// Answers each command of the script with the document the test set for it; a request
// without a command is the probe.
class ScriptServer {
  public:
    ScriptServer() {
        // Sends the client's web requests to this server. The call comes before any answer is set,
        // so even the first probe lands here.
        PointWebSitesAt(server.root());
        server.SetResponder([this](const httplib::Request& request) {
            // The probe is the only request without a command parameter, so it gets the "probe"
            // key.
            const std::string command =
                request.has_param("command") ? request.get_param_value("command") : "probe";
            // Both the responder and Answer take this lock, so answers_ is never read while a test
            // replaces an entry.
            std::lock_guard lock(mutex_);
            const auto found = answers_.find(command);
            // A command with no scripted answer gets 404 with an empty body.
            return found == answers_.end() ? TestWebServer::Reply{404, ""}
                                           : TestWebServer::Reply{200, found->second};
        });
        // SMSRESULT 6 is the answer that proves the site is the gateway. A test can overwrite it
        // with Answer("probe", ...).
        Answer("probe", "<SMSRESULT>6</SMSRESULT>");
    }
    void Answer(const std::string& command, const std::string& elements) {
        std::lock_guard lock(mutex_);
        // ScriptAnswer wraps the elements into the document. A later call for the same command
        // replaces the earlier answer.
        answers_[command] = ScriptAnswer(elements);
    }

    TestWebServer server;

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
};

TEST(ConnectInternet, FallsBackToHttpAndRemembersIt) {
    ScriptServer web;
    GatewayClient client;
    bool proxy = false;
    // With proxy false, TCP is tried first. The closed port fails, the HTTP probe succeeds, and
    // proxy is turned to true to report the way that worked.
    EXPECT_EQ(client.ConnectInternet("127.0.0.1", ClosedPort(), &proxy), 1);
    EXPECT_TRUE(proxy);
    EXPECT_TRUE(client.connected());
    EXPECT_TRUE(client.useHttp());
    EXPECT_FALSE(client.busy());
    EXPECT_EQ(client.transport(), kTransportInternet);
    // Exactly one request, the probe; connecting over HTTP sends nothing more.
    EXPECT_EQ(web.server.requestCount(), 1u);

    // Result 8 while already connected; the first connection stays up.
    EXPECT_EQ(client.ConnectInternet("127.0.0.1", ClosedPort(), &proxy), 8) << "already connected";
    EXPECT_EQ(client.Disconnect(), 1);
    EXPECT_EQ(web.server.requestCount(), 1u) << "an HTTP disconnect sends nothing";
    // Disconnecting again when not connected gives 2.
    EXPECT_EQ(client.Disconnect(), 2);
}

TEST(ConnectInternet, FallsBackToTcpAndRemembersIt) {
    gateway_sim::LocalGateway gateway;
    ASSERT_TRUE(gateway.Start());
    // The web site points at a closed port, so the probe fails.
    PointWebSitesAt("http://127.0.0.1:" + std::to_string(ClosedPort()));
    GatewayClient client;
    bool proxy = true;
    // With proxy true, HTTP is tried first; its probe fails and TCP to the local gateway succeeds,
    // so proxy comes back false.
    EXPECT_EQ(client.ConnectInternet("127.0.0.1", gateway.port(), &proxy), 1);
    EXPECT_FALSE(proxy);
    EXPECT_FALSE(client.useHttp());
    EXPECT_EQ(client.Disconnect(), 1);
}

TEST(ConnectInternet, BothWaysDownGiveTheLastFailure) {
    // The site answers, but not as the command script does: only SMSRESULT 6 proves it.
    ScriptServer web;
    // The server answers, but with 1 instead of 6, so the probe counts as a failure.
    web.Answer("probe", "<SMSRESULT>1</SMSRESULT>");
    const int closed = ClosedPort();
    GatewayClient client;

    bool proxy = false;  // TCP, then the HTTP probe
    // Order is TCP, then the probe. The result is the failure of the probe, the second way tried.
    // On failure, proxy keeps the value it came in with.
    EXPECT_EQ(client.ConnectInternet("127.0.0.1", closed, &proxy), 10);
    EXPECT_FALSE(proxy);
    EXPECT_FALSE(client.connected());
    EXPECT_FALSE(client.busy());

    proxy = true;  // the HTTP probe, then TCP
    // Reversed order: the probe, then TCP. The result is now TCP's failure, 2.
    EXPECT_EQ(client.ConnectInternet("127.0.0.1", closed, &proxy), 2);
    EXPECT_TRUE(proxy);
    EXPECT_FALSE(client.connected());
    // One probe per attempt, two in all.
    EXPECT_EQ(web.server.requestCount(), 2u);
}

class HttpSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bool proxy = true;
        // proxy true tries HTTP first, and the scripted probe answers 6. Port 1 would only be
        // tried if the probe failed.
        ASSERT_EQ(client_.ConnectInternet("127.0.0.1", 1, &proxy), 1);
        // Login's second kind of success, 3, with session W42 and 17 credits. Later queries carry
        // this session.
        web_.Answer("Login",
                    "<SMSRESULT>3</SMSRESULT><SESSIONID>W42</SESSIONID>"
                    "<CREDITS>17</CREDITS>");
        web_.Answer("Logout", "<SMSRESULT>1</SMSRESULT>");
    }

    AccountIdentity Demo() {
        AccountIdentity identity;
        identity.userId = "demo";
        identity.userPassword = "demo";
        return identity;
    }

    // Declared before client_, so the server is running and the web sites point at it before the
    // client is built, and the client is destroyed first.
    ScriptServer web_;
    GatewayClient client_;
};

TEST_F(HttpSessionTest, ALoginOfTheSecondKindLogsIn) {
    int credits = 0;
    AccountDetails details;
    std::strcpy(details.lastName, "old");
    // 3 is the HTTP login's success. The details are cleared, so "old" becomes "", because the
    // answer holds none.
    EXPECT_EQ(client_.Login(Demo(), &credits, &details), 3);
    EXPECT_TRUE(client_.loggedIn());
    EXPECT_EQ(credits, 17);
    EXPECT_STREQ(details.lastName, "") << "an HTTP login gives no details";
    // The SESSIONID from the Login answer is kept and sent with later commands.
    EXPECT_STREQ(client_.sessionId(), "W42");
    // A second login while logged in gives 2.
    EXPECT_EQ(client_.Login(Demo(), &credits), 2) << "already logged in";

    EXPECT_EQ(client_.Logout(), 1);
    EXPECT_FALSE(client_.loggedIn());
    EXPECT_EQ(client_.Logout(), 2);
    // The query ends with RandomArg, whose value the client exposes through randomArg(), so the
    // whole URL can be compared.
    EXPECT_EQ(client_.lastHttpQuery(), web_.server.root() +
                                           "/cgi-bin/sendsms.cgi?command=Logout&Version=1.0"
                                           "&SessionId=W42&RandomArg=" +
                                           client_.randomArg());
}

TEST_F(HttpSessionTest, SendFillsWhatTheGatewayLeftOut) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 3);
    SendOptions options;
    SendOutcome outcome;

    // The answer has a failure result and MSGSTATE 0 but no error code. The client turns this into
    // state 2 with the result as error code and reference 0.
    web_.Answer("SendSMS2", "<SMSRESULT>1006</SMSRESULT><MSGSTATE>0</MSGSTATE>");
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .destinationName = "Ami",
                            .options = options,
                            .text = "Salut",
                            .privateReference = 7},
                           nullptr, &outcome),
              1006);
    EXPECT_EQ(outcome.errorCode, 1006);
    EXPECT_EQ(outcome.state, 2);
    EXPECT_EQ(outcome.reference, 0);

    // A success without MSGSTATE still comes out as state 12. MSGREF and MSGCOST fill the
    // reference and the cost.
    web_.Answer("SendSMS2", "<SMSRESULT>1</SMSRESULT><MSGREF>1001</MSGREF><MSGCOST>1</MSGCOST>");
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .destinationName = "Ami",
                            .options = options,
                            .text = "Salut",
                            .privateReference = 7},
                           nullptr, &outcome),
              1);
    EXPECT_EQ(outcome.reference, 1001);
    EXPECT_EQ(outcome.state, 12);
    EXPECT_EQ(outcome.errorCode, 0);
    EXPECT_EQ(outcome.cost, 1);

    // The gateway's own error code is kept; a refusal without a state is a final failure.
    web_.Answer("SendSMS2", "<SMSRESULT>24</SMSRESULT><MSGERROR>58</MSGERROR>");
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .options = options,
                            .text = "x"},
                           nullptr, &outcome),
              24);
    EXPECT_EQ(outcome.errorCode, 58);
    EXPECT_EQ(outcome.state, 2);

    // No answer at all: the failure is its own error code.
    web_.Answer("SendSMS2", "");
    // An empty answer leaves no result element, so the client reports 10 as both result and error
    // code.
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .options = options,
                            .text = "x"},
                           nullptr, &outcome),
              10);
    EXPECT_EQ(outcome.state, 2);
    EXPECT_EQ(outcome.errorCode, 10);

    // A refusal with neither state nor error code keeps its result as the error code.
    web_.Answer("SendSMS2", "<SMSRESULT>1000</SMSRESULT>");
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .options = options,
                            .text = "x"},
                           nullptr, &outcome),
              1000);
    EXPECT_EQ(outcome.state, 2);
    EXPECT_EQ(outcome.errorCode, 1000);
}

TEST_F(HttpSessionTest, ReadStatusGivesTheFinalDate) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 3);
    web_.Answer("ReadStatus2",
                "<SMSRESULT>1</SMSRESULT><MSGSTATE>1</MSGSTATE>"
                "<MSGERROR>0</MSGERROR>"
                "<MSGFINALDATE>02/01/2027 - 08:30</MSGFINALDATE>");
    StatusOutcome status;
    // The query below carries MsgRef=1001 between the session and RandomArg.
    EXPECT_EQ(client_.ReadStatus(1001, &status), 1);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0. The fields hold the answer's date read day
    // first, at 08:30 local time.
    local.tm_year = 127;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 8;
    local.tm_min = 30;
    // -1 lets mktime settle daylight saving itself, as the client must when it reads a local date.
    local.tm_isdst = -1;
    EXPECT_EQ(status.state, 1);
    EXPECT_EQ(status.finalDate, std::mktime(&local));
    EXPECT_EQ(client_.lastHttpQuery(), web_.server.root() +
                                           "/cgi-bin/sendsms.cgi?command=ReadStatus2&Version=1.0"
                                           "&SessionId=W42&MsgRef=1001&RandomArg=" +
                                           client_.randomArg());
}

TEST_F(HttpSessionTest, CreateAccountWhileLoggedInSendsNothing) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 3);
    // The request count is taken after login, so any request made by CreateAccount would show.
    const std::size_t before = web_.server.requestCount();
    NewAccount account;
    account.userId = "rdupre";
    CreatedAccount created;
    // Result 2 while logged in, and the session is left as it was.
    EXPECT_EQ(client_.CreateAccount(account, &created), 2);
    EXPECT_EQ(web_.server.requestCount(), before);
    EXPECT_TRUE(client_.loggedIn());
}

TEST_F(HttpSessionTest, CreateAccountLogsInAsTheCompanyAndOutAgain) {
    web_.Answer("CreateAccount",
                "<SMSRESULT>40</SMSRESULT><PROPOSEDUSERID>rdupre7</PROPOSEDUSERID>");
    NewAccount account;
    account.userId = "rdupre";
    account.holder.lastName = "Dupr\xE9";
    CreatedAccount created;
    EXPECT_EQ(client_.CreateAccount(account, &created), 40);
    EXPECT_STREQ(created.proposedUserId, "rdupre7");
    EXPECT_FALSE(client_.loggedIn());
    const auto targets = web_.server.targets();
    // The client logs in as the company, creates the account, then logs out, even though creation
    // failed.
    ASSERT_EQ(targets.size(), 4u);  // probe, login, create, logout
    // RandomArg is cut off because its value changes with each request; everything before it must
    // match exactly.
    EXPECT_EQ(targets[1].substr(0, targets[1].find("&RandomArg=")),
              "/cgi-bin/sendsms.cgi?command=Login&Version=1.0&ProgramId=RORED130"
              "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=ETUJFAOJBCL&UserPwd=Kq4mR2x"
              "&MasterFileVersion=0");
    EXPECT_EQ(targets[2].substr(0, targets[2].find("&RandomArg=")),
              "/cgi-bin/sendsms.cgi?command=CreateAccount&Version=1.0&ProgramId=RORED130"
              "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=rdupre&FirstName=&LastName=Dupr%E9"
              "&MobileNumber=&EmailAddress=&CountryPrefix=&Language=0&Referrer=&PromoCode="
              "&AcceptConditions=true");
    // The logout uses session W42 from the company login's answer.
    EXPECT_EQ(targets[3].substr(0, targets[3].find("&RandomArg=")),
              "/cgi-bin/sendsms.cgi?command=Logout&Version=1.0&SessionId=W42");
}

TEST_F(HttpSessionTest, AccountInformationLogsOutOnlyOnSuccess) {
    // The answer fills only names and language. Credits come from the login answer instead, 17.
    web_.Answer("GetAccountInfo",
                "<SMSRESULT>1</SMSRESULT><CLIENTNAME>Martin</CLIENTNAME>"
                "<CLIENTSURNAME>Luc</CLIENTSURNAME><LANGUAGE>9</LANGUAGE>");
    int credits = 0;
    AccountDetails details;
    // On success the call gives the login's result, 3, not the result of the information request.
    EXPECT_EQ(client_.GetAccountInfo(Demo(), &credits, &details), 3) << "the login's result";
    EXPECT_EQ(credits, 17);
    EXPECT_STREQ(details.lastName, "Martin");
    EXPECT_STREQ(details.firstName, "Luc");
    EXPECT_EQ(details.language, 9);
    EXPECT_FALSE(client_.loggedIn());

    web_.Answer("GetAccountInfo", "<SMSRESULT>44</SMSRESULT>");
    // On failure the information request's own result is returned. The session it logged into
    // stays open.
    EXPECT_EQ(client_.GetAccountInfo(Demo(), &credits, &details), 44);
    EXPECT_TRUE(client_.loggedIn());
}

TEST(GatewayClientIdle, OperationsNeedAConnection) {
    GatewayClient client;
    char buffer[16];
    // Starts at 5 so the check shows that GetFile resets it to 0 even without a connection.
    std::size_t length = 5;
    // GetFile gives 0 where the other operations give 8 for "not connected".
    EXPECT_EQ(client.GetFile(2, buffer, sizeof buffer, &length), 0);
    EXPECT_EQ(length, 0u);
    AccountIdentity identity;
    EXPECT_EQ(client.Login(identity, nullptr), 8);
    EXPECT_EQ(client.Logout(), 8);
    SendOutcome outcome;
    // Starts at 9 to show that a refused Send clears the cost.
    outcome.cost = 9;
    EXPECT_EQ(
        client.Send(
            {.messageType = kMessageTypeSms, .destinationNumber = "+33611223344", .text = "x"},
            nullptr, &outcome),
        8);
    EXPECT_EQ(outcome.cost, 0);
    EXPECT_EQ(client.ReadStatus(1, nullptr), 8);
    EXPECT_EQ(client.ModifyAccount(AccountChanges{}), 8);
    // Nothing to disconnect gives 2, as after a second Disconnect.
    EXPECT_EQ(client.Disconnect(), 2);
    int index = 0;
    // No network file, so no access number to dial.
    EXPECT_EQ(client.ConnectTeletel("modem", "", "no/such/Network.sms", &index, nullptr), 10);
    // The failed Teletel attempt leaves the client not busy, so a later connect is possible.
    EXPECT_FALSE(client.busy());
}

}  // namespace
