// The command script's session commands: probe, Login, SendSMS2, ReadStatus2 and Logout,
// with queries written as the client writes them.
#include <gtest/gtest.h>

#include "web_fixture.h"

namespace gateway_sim::testing {
namespace {

// The SendSMS2 query of a plain message to +33611223344, before the session identifier.
std::string SendQuery(const std::string& session_id, const std::string& text,
                      const std::string& options = "OptDeferred=0&OptDefDate=&OptDefTime=") {
    // Everything but the session and the text is fixed; options replaces only the three deferral
    // arguments, so refusal cases can vary them alone.
    return "command=SendSMS2&Version=1.0&SessionId=" + session_id +
           "&DestNum=%2B33611223344&DestName=Jean%20Dupont&MsgContent=" + text + "&MsgType=S&" +
           options +
           "&OptEmailOnSuccess=0&OptEmailOnError=0&OptEmailAddress=&OptFlash=0"
           "&OptConfidential=0&PrivateReference=42&RandomArg=Zx81Qw2eR";
}

using WebSessionTest = WebGatewayTest;

TEST_F(WebSessionTest, ProbeAndUnknownCommandsAnswerSix) {
    // A query that names no command, like the client's probe, still gets a well-formed answer
    // carrying only SMSRESULT 6.
    const WebReply probe = Script("RandomArg=a1B2c3D4e");
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.body, "<HTML>\r\n<BODY>\r\n<SMSRESULT>6</SMSRESULT>\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(Script("command=Frobnicate&Version=1.0&RandomArg=a").Element("SMSRESULT"), "6");
    // The script with no query at all answers 6 as well.
    EXPECT_EQ(Get("/cgi-bin/sendsms.cgi").Element("SMSRESULT"), "6");
}

TEST_F(WebSessionTest, LoginAnswers) {
    const WebReply ok = Script(
        "command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
        "&UserId=demo&UserPwd=demo&RandomArg=4fG7hJ1kL");
    EXPECT_EQ(ok.Element("SMSRESULT"), "1");
    // The demo account holds 100 credits, which the send test below brings down to 99.
    EXPECT_EQ(ok.Element("CREDITS"), "100");
    const std::string session_id = ok.Element("SESSIONID").value_or("");
    ASSERT_EQ(session_id.size(), 16u);
    // Checks that the session identifier is made only of letters and digits.
    for (char c : session_id)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << session_id;

    const struct {
        const char* query;
        const char* result;
    } refused[] = {
        {"command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
         "&UserId=demo&UserPwd=wrong&RandomArg=a",
         "16"},
        {"command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=nope"
         "&UserId=demo&UserPwd=demo&RandomArg=a",
         "16"},
        {"command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
         "&UserId=demo&RandomArg=a",
         "26"},
    };
    for (const auto& c : refused) {
        const WebReply reply = Script(c.query);
        EXPECT_EQ(reply.Element("SMSRESULT"), c.result) << c.query;
        EXPECT_FALSE(reply.Element("SESSIONID").has_value()) << c.query;
    }
    // The three refusals created no sessions: only the one successful login above did.
    EXPECT_EQ(web().sessions().size(), 1u);
}

TEST_F(WebSessionTest, SendReadStatusUntilDeliveredThenLogout) {
    const std::string session_id = WebLogin("demo", "demo");
    const WebReply sent = Script(SendQuery(session_id, "Bonjour%20%E9t%E9%20%21"));
    EXPECT_EQ(sent.Element("SMSRESULT"), "1");
    // Message references start at 1001 in a fresh gateway.
    EXPECT_EQ(sent.Element("MSGREF"), "1001");
    EXPECT_EQ(sent.Element("MSGSTATE"), "12");
    EXPECT_EQ(sent.Element("MSGERROR"), "0");
    EXPECT_EQ(sent.Element("MSGCOST"), "1");
    const auto message = state().FindMessage(1001);
    ASSERT_TRUE(message.has_value());
    // %20 decodes to a space, %E9 to the octet 0xE9 and %21 to '!'.
    EXPECT_EQ(message->request.text, "Bonjour \xE9t\xE9 !");
    EXPECT_EQ(message->request.destination_name, "Jean Dupont");
    EXPECT_EQ(message->request.private_reference, "42");
    EXPECT_EQ(message->destination, "+33611223344");
    // One part cost one credit: 100 becomes 99.
    EXPECT_EQ(state().FindAccount("demo")->credits, 99);

    const std::string read =
        "command=ReadStatus2&Version=1.0&SessionId=" + session_id + "&MsgRef=1001&RandomArg=b";
    WebReply status = Script(read);
    EXPECT_EQ(status.Element("SMSRESULT"), "1");
    EXPECT_EQ(status.Element("MSGSTATE"), "12");
    EXPECT_EQ(status.Element("MSGERROR"), "0");
    // The final date stays empty while the message is not yet in a final state.
    EXPECT_EQ(status.Element("MSGFINALDATE"), "");

    Advance(std::chrono::seconds(2));
    // Two nominal seconds after acceptance, the state has moved from 12 to 18.
    EXPECT_EQ(Script(read).Element("MSGSTATE"), "18");
    Advance(std::chrono::seconds(5));
    status = Script(read);
    // Seven nominal seconds after acceptance, the state is 1 with no error.
    EXPECT_EQ(status.Element("MSGSTATE"), "1");
    EXPECT_EQ(status.Element("MSGERROR"), "0");
    // Accepted at 22:13:20, delivered seven scaled seconds (70 ms) later.
    EXPECT_EQ(status.Element("MSGFINALDATE"), "14/11/2023 - 22:13");

    const std::string logout =
        "command=Logout&Version=1.0&SessionId=" + session_id + "&RandomArg=c";
    // After logout the session is gone, so both a status read and a second logout answer 42.
    EXPECT_EQ(Script(logout).Element("SMSRESULT"), "1");
    EXPECT_EQ(Script(read).Element("SMSRESULT"), "42");
    EXPECT_EQ(Script(logout).Element("SMSRESULT"), "42");
}

TEST_F(WebSessionTest, FailedMessageAndUnknownReferences) {
    const std::string session_id = WebLogin("demo", "demo");
    // The national destination and the empty names are accepted; only the reference is checked
    // here.
    ASSERT_EQ(Script("command=SendSMS2&Version=1.0&SessionId=" + session_id +
                     "&DestNum=0612340000&DestName=&MsgContent=x&MsgType=S&OptDeferred=0"
                     "&OptDefDate=&OptDefTime=&OptEmailOnSuccess=0&OptEmailOnError=0"
                     "&OptEmailAddress=&OptFlash=0&OptConfidential=0&PrivateReference=0"
                     "&RandomArg=a")
                  .Element("MSGREF"),
              "1001");
    Advance(std::chrono::seconds(7));
    const std::string read = "command=ReadStatus2&Version=1.0&SessionId=" + session_id;
    const WebReply failed = Script(read + "&MsgRef=1001&RandomArg=a");
    // This destination ends in state 2 with error 51 once seven nominal seconds have passed, and
    // it still carries a final date.
    EXPECT_EQ(failed.Element("MSGSTATE"), "2");
    EXPECT_EQ(failed.Element("MSGERROR"), "51");
    EXPECT_EQ(failed.Element("MSGFINALDATE"), "14/11/2023 - 22:13");

    // A well-formed reference that does not exist answers 20, one that is not a number answers 18,
    // and a missing one answers 26.
    EXPECT_EQ(Script(read + "&MsgRef=1002&RandomArg=a").Element("SMSRESULT"), "20");
    EXPECT_EQ(Script(read + "&MsgRef=abc&RandomArg=a").Element("SMSRESULT"), "18");
    EXPECT_EQ(Script(read + "&RandomArg=a").Element("SMSRESULT"), "26");
    // Another account's message is not found either.
    Account other;
    other.user_id = "other";
    other.password = "pw";
    other.activated = true;
    state().AddAccount(other);
    const std::string other_session = WebLogin("other", "pw");
    // Message 1001 exists but belongs to demo, so another account gets the same 20 as for an
    // unknown reference.
    EXPECT_EQ(Script("command=ReadStatus2&Version=1.0&SessionId=" + other_session +
                     "&MsgRef=1001&RandomArg=a")
                  .Element("SMSRESULT"),
              "20");
}

TEST_F(WebSessionTest, SendOptionsReachTheMessage) {
    const std::string session_id = WebLogin("demo", "demo");
    const WebReply sent = Script(
        "command=SendSMS2&Version=1.0&SessionId=" + session_id +
        "&DestNum=0611223344&DestName=A%2BB%26C%3DD&MsgContent=Rappel&MsgType=S&OptDeferred=1"
        "&OptDefDate=15%2F11%2F2023&OptDefTime=08%3A30&OptEmailOnSuccess=1&OptEmailOnError=1"
        "&OptEmailAddress=moi%40example%2Ecom&OptFlash=1&OptConfidential=1"
        "&PrivateReference=-7&RandomArg=a");
    ASSERT_EQ(sent.Element("SMSRESULT"), "1");
    const auto message = state().FindMessage(1001);
    ASSERT_TRUE(message.has_value());
    const SendRequest& request = message->request;
    // 2023-11-15 08:30 UTC.
    ASSERT_TRUE(request.deferred.has_value());
    // Since the fixture runs in UTC, 1700037000 is 37000 s (10 h 16 min 40 s) after kStart.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*request.deferred), 1700037000);
    // With both e-mail options set to 1, the notice mode is 3.
    EXPECT_EQ(request.notice_mode, 3);
    EXPECT_EQ(request.notice_email, "moi@example.com");
    EXPECT_EQ(request.delivery_target, 1);  // dest_addr_subunit 1: display (flash)
    EXPECT_TRUE(request.confidential);
    EXPECT_EQ(request.private_reference, "-7");
    // Escaped separators stay inside the value.
    EXPECT_EQ(request.destination_name, "A+B&C=D");
    // Nothing in a SendSMS2 query sets the fax flag.
    EXPECT_FALSE(request.fax);
    EXPECT_EQ(message->destination, "+33611223344");
}

TEST_F(WebSessionTest, LongTextIsCutAndCostsItsParts) {
    const std::string session_id = WebLogin("demo", "demo");
    // 600 characters are sent, but only the first 500 are kept.
    const WebReply sent = Script(SendQuery(session_id, std::string(600, 'a')));
    EXPECT_EQ(sent.Element("SMSRESULT"), "1");
    EXPECT_EQ(sent.Element("MSGCOST"), "4");  // 500 characters: four parts
    EXPECT_EQ(state().FindMessage(1001)->request.text, std::string(500, 'a'));
}

TEST_F(WebSessionTest, RefusedSendsAnswerAFailedState) {
    const std::string session_id = WebLogin("demo", "demo");
    const struct {
        std::string query;
        const char* result;
    } cases[] = {
        {SendQuery(session_id, "x", "OptDeferred=1&OptDefDate=31%2F02%2F2024&OptDefTime=10%3A00"),
         "46"},
        {SendQuery(session_id, "x", "OptDeferred=1&OptDefDate=15%2F11%2F2023&OptDefTime="), "46"},
        // Beyond what a time point holds: refused, not overflowed.
        {SendQuery(session_id, "x", "OptDeferred=1&OptDefDate=13%2F09%2F4054&OptDefTime=14%3A30"),
         "46"},
        {SendQuery(session_id, "x", "OptDeferred=yes&OptDefDate=&OptDefTime="), "6"},
        {SendQuery("NoSuchSession00", "x"), "42"},
        {"command=SendSMS2&Version=1.0&SessionId=" + session_id + "&MsgContent=x", "26"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Script(c.query).Element("SMSRESULT"), c.result) << c.query;

    // With the credits at 0, even a one-part message cannot be paid for.
    ASSERT_TRUE(state().SetCredits("demo", 0));
    const WebReply poor = Script(SendQuery(session_id, "x"));
    // A refusal for lack of credits still answers with a full message state (2, error 0, cost 0)
    // but gives no reference.
    EXPECT_EQ(poor.Element("SMSRESULT"), "1006");
    EXPECT_FALSE(poor.Element("MSGREF").has_value());
    EXPECT_EQ(poor.Element("MSGSTATE"), "2");
    EXPECT_EQ(poor.Element("MSGERROR"), "0");
    EXPECT_EQ(poor.Element("MSGCOST"), "0");
    // Neither the refused sends nor the unpaid one stored a message, so reference 1001 was never
    // used.
    EXPECT_FALSE(state().FindMessage(1001).has_value());
}

}  // namespace
}  // namespace gateway_sim::testing
