// The command script's account commands, over the same accounts as the TCP side.
#include <gtest/gtest.h>

#include "web_fixture.h"

namespace gateway_sim::testing {
namespace {

// Exercises the command script's CreateAccount, Login, GetAccountInfo and ModifyAccount through
// the fixture's HTTP client, checking both the answer elements and the gateway state behind them.
// Each test gets a fresh gateway from the fixture, which already holds the demo account and the
// company login these queries carry. A new account's password is taken from the SMS the gateway
// drops in the mobile's inbox, so creation has to run before any login by that account. Refusals
// are checked by their SMSRESULT code and by the account they must not leave behind.
constexpr const char* kCompany = "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x";

// Builds a full CreateAccount query. The mobile is passed already escaped, so callers choose
// between the escaped international form and the national form. The company part and
// AcceptConditions can be swapped to reach the refusal cases.
std::string CreateQuery(const std::string& user_id, const std::string& mobile,
                        const std::string& company = kCompany,
                        const std::string& conditions = "true") {
    return "command=CreateAccount&Version=1.0&ProgramId=RORED130" + company + "&UserId=" + user_id +
           "&FirstName=Ren%E9e&LastName=Le%20Goff&MobileNumber=" + mobile +
           "&EmailAddress=renee%40example%2Efr&CountryPrefix=33&Language=12&Referrer=PARRAIN1"
           "&PromoCode=&AcceptConditions=" +
           conditions + "&RandomArg=k2J8sD0qW";
}

using WebAccountTest = WebGatewayTest;

TEST_F(WebAccountTest, AccountCreatedOnTheWebLogsInOverTcp) {
    // The company login the client makes first; the create request itself names no session.
    const std::string company_session = WebLogin("ETUJFAOJBCL", "Kq4mR2x");
    // WebLogin already expects SMSRESULT 1, so this only adds that a session identifier came back.
    EXPECT_FALSE(company_session.empty());
    // The mobile arrives as %2B33…, so it decodes to the international number used for the inbox
    // lookup below.
    const WebReply created = Script(CreateQuery("renee", "%2B33698765432"));
    EXPECT_EQ(created.Element("SMSRESULT"), "1");

    const auto inbox = state().Inbox("+33698765432");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sender, "ORVEL");
    const std::string prefix = "ORVEL : votre mot de passe est ";
    ASSERT_TRUE(inbox[0].text.starts_with(prefix)) << inbox[0].text;
    // The password is whatever follows the fixed prefix. The next line pins it at 8 characters,
    // which is why the other test can take the last 8 characters instead.
    const std::string password = inbox[0].text.substr(prefix.size());
    ASSERT_EQ(password.size(), 8u);

    const auto account = state().FindAccount("renee");
    ASSERT_TRUE(account.has_value());
    // The literal is split because "\xE9e" would be read as one hex escape; %E9 in the query
    // decodes to the single octet 0xE9.
    EXPECT_EQ(account->details.first_name,
              "Ren\xE9"
              "e");
    EXPECT_EQ(account->details.last_name, "Le Goff");
    EXPECT_EQ(account->details.email, "renee@example.fr");
    EXPECT_EQ(account->details.referrer_code, "PARRAIN1");
    EXPECT_EQ(account->details.language, 12);
    // Creation alone leaves the account inactive until its first login.
    EXPECT_FALSE(account->activated);

    // The first login activates the account, with the welcome credits.
    const TcpLoginReply tcp = TcpLogin(local_->tcp().port(), "renee", password);
    EXPECT_EQ(tcp.status, 0u);
    // The length of 6 keeps the terminating NUL that the TCP reply carries after CR=10.
    EXPECT_EQ(tcp.body, std::string("CR=10\0", 6));
    const WebReply web_login =
        Script("command=Login&Version=1.0&ProgramId=RORED130" + std::string(kCompany) +
               "&UserId=renee&UserPwd=" + password + "&RandomArg=a");
    EXPECT_EQ(web_login.Element("SMSRESULT"), "1");
    // The 10 welcome credits granted by the TCP login show up unchanged on the web side.
    EXPECT_EQ(web_login.Element("CREDITS"), "10");
}

TEST_F(WebAccountTest, FirstWebLoginActivatesAndANewerProgramAnswersThree) {
    // The mobile is given in national form here, yet the inbox is looked up under +33…, so the
    // number is stored in international form.
    ASSERT_EQ(Script(CreateQuery("paul", "0698765432")).Element("SMSRESULT"), "1");
    const std::string text = state().Inbox("+33698765432").at(0).text;
    const std::string password = text.substr(text.size() - 8);
    gateway_sim::VersionRules rules;
    rules.newest_program_version = 131;
    // Setting 131 as the newest version makes the client's RORED130 out of date, which is what
    // turns the answer into 3.
    state().SetVersionRules(rules);
    const WebReply login =
        Script("command=Login&Version=1.0&ProgramId=RORED130" + std::string(kCompany) +
               "&UserId=paul&UserPwd=" + password + "&RandomArg=a");
    // Even with result 3 the login goes through: the account is activated, a 16-character session
    // is issued and the credits are reported.
    EXPECT_EQ(login.Element("SMSRESULT"), "3");
    EXPECT_TRUE(state().FindAccount("paul")->activated);
    EXPECT_EQ(login.Element("SESSIONID").value_or("").size(), 16u);
    EXPECT_EQ(login.Element("CREDITS"), "10");
}

TEST_F(WebAccountTest, RefusedCreations) {
    ASSERT_EQ(Script(CreateQuery("renee", "%2B33698765432")).Element("SMSRESULT"), "1");
    // Only the case differs from "renee", yet the identifier counts as taken. The answer is 40,
    // with "Renee1" proposed in its place.
    const WebReply taken = Script(CreateQuery("Renee", "%2B33600000001"));
    EXPECT_EQ(taken.Element("SMSRESULT"), "40");
    EXPECT_EQ(taken.Element("PROPOSEDUSERID"), "Renee1");

    const struct {
        std::string query;
        const char* result;
    } cases[] = {
        {CreateQuery("autre", "0698765432"), "52"},  // the same mobile, national form
        {CreateQuery("autre", "%2B33600000002", "&CompanyId=ETUJFAOJBCL&CompanyPwd=x"), "16"},
        {CreateQuery("autre", "%2B33600000002", kCompany, "false"), "6"},
        {CreateQuery("9lives", "%2B33600000002"), "1008"},
        {"command=CreateAccount&Version=1.0&UserId=autre&MobileNumber=0600000002", "26"},
    };
    for (const auto& c : cases) {
        const WebReply reply = Script(c.query);
        EXPECT_EQ(reply.Element("SMSRESULT"), c.result) << c.query;
        // Only the taken-identifier case proposes an alternative.
        EXPECT_FALSE(reply.Element("PROPOSEDUSERID").has_value()) << c.query;
    }
    // None of the refused queries leaves an "autre" account behind.
    EXPECT_FALSE(state().FindAccount("autre").has_value());
}

TEST_F(WebAccountTest, AccountInfoAndModification) {
    const std::string session_id = WebLogin("demo", "demo");
    const std::string info =
        "command=GetAccountInfo&Version=1.0&SessionId=" + session_id + "&RandomArg=a";
    WebReply reply = Script(info);
    EXPECT_EQ(reply.Element("SMSRESULT"), "1");
    // CLIENTNAME carries the last name and CLIENTSURNAME the first name, as the swapped values
    // after the change below confirm.
    EXPECT_EQ(reply.Element("CLIENTNAME"), "Demo");
    EXPECT_EQ(reply.Element("CLIENTSURNAME"), "Compte");
    EXPECT_EQ(reply.Element("CLIENTMOBILENUMBER"), "+33612345678");
    EXPECT_EQ(reply.Element("CLIENTEMAILADDRESS"), "demo@example.com");
    EXPECT_EQ(reply.Element("CLIENTCOUNTRYPREFIX"), "33");
    EXPECT_EQ(reply.Element("LANGUAGE"), "12");

    const WebReply modified =
        Script("command=ModifyAccount&Version=1.0&SessionId=" + session_id +
               "&FirstName=Andr%E9&LastName=Van%20Damme&MobileNumber=%2B32470123456"
               "&EmailAddress=andre%40example%2Ebe&CountryPrefix=32&Language=9&RandomArg=a");
    // A single ModifyAccount can change all six details at once.
    EXPECT_EQ(modified.Element("SMSRESULT"), "1");
    reply = Script(info);
    EXPECT_EQ(reply.Element("CLIENTNAME"), "Van Damme");
    EXPECT_EQ(reply.Element("CLIENTSURNAME"), "Andr\xE9");
    EXPECT_EQ(reply.Element("CLIENTMOBILENUMBER"), "+32470123456");
    EXPECT_EQ(reply.Element("CLIENTEMAILADDRESS"), "andre@example.be");
    EXPECT_EQ(reply.Element("CLIENTCOUNTRYPREFIX"), "32");
    EXPECT_EQ(reply.Element("LANGUAGE"), "9");

    // Details are kept at their record widths: 20 for names, 50 for the address.
    EXPECT_EQ(Script("command=ModifyAccount&Version=1.0&SessionId=" + session_id +
                     "&LastName=" + std::string(30, 'N') + "&EmailAddress=" + std::string(60, 'e') +
                     "&RandomArg=a")
                  .Element("SMSRESULT"),
              "1");
    reply = Script(info);
    // 30 'N' come back as 20 and 60 'e' as 50, so the values are cut to fit rather than refused.
    EXPECT_EQ(reply.Element("CLIENTNAME"), std::string(20, 'N'));
    EXPECT_EQ(reply.Element("CLIENTEMAILADDRESS"), std::string(50, 'e'));
    // The first name, absent from that query, is left as it was.
    EXPECT_EQ(reply.Element("CLIENTSURNAME"), "Andr\xE9");

    // An argument left out keeps its detail; a bad language changes nothing.
    EXPECT_EQ(Script("command=ModifyAccount&Version=1.0&SessionId=" + session_id +
                     "&FirstName=Andr%E9e&RandomArg=a")
                  .Element("SMSRESULT"),
              "1");
    // Language "fr" is not a number, so the whole request answers 6 and its LastName=X is not
    // applied either.
    EXPECT_EQ(Script("command=ModifyAccount&Version=1.0&SessionId=" + session_id +
                     "&LastName=X&Language=fr&RandomArg=a")
                  .Element("SMSRESULT"),
              "6");
    const auto account = state().FindAccount("demo");
    EXPECT_EQ(account->details.first_name,
              "Andr\xE9"
              "e");
    // The last name is still the 20 'N' kept from before, proving the refused request changed
    // nothing.
    EXPECT_EQ(account->details.last_name, std::string(20, 'N'));
    // ModifyAccount never touches the password.
    EXPECT_EQ(account->password, "demo");

    // An unknown session identifier answers 42.
    EXPECT_EQ(Script("command=GetAccountInfo&Version=1.0&SessionId=none&RandomArg=a")
                  .Element("SMSRESULT"),
              "42");
    // A company session has no account of its own to show or change.
    const std::string company = WebLogin("ETUJFAOJBCL", "Kq4mR2x");
    // The company session exists, but it answers 44 for account info and 28 for a modification.
    EXPECT_EQ(Script("command=GetAccountInfo&Version=1.0&SessionId=" + company + "&RandomArg=a")
                  .Element("SMSRESULT"),
              "44");
    EXPECT_EQ(
        Script("command=ModifyAccount&Version=1.0&SessionId=" + company + "&LastName=X&RandomArg=a")
            .Element("SMSRESULT"),
        "28");
}

TEST_F(WebAccountTest, DetailsTheReaderCouldMisreadAreWrittenSafely) {
    Account odd;
    odd.user_id = "odd";
    odd.password = "pw";
    odd.activated = true;
    odd.details.last_name = "<b>Nom";
    odd.details.first_name = "Jean\r\nPaul";
    // The account is added straight to the state with raw characters that the web script could
    // never have stored.
    state().AddAccount(odd);
    const std::string session_id = WebLogin("odd", "pw");
    const WebReply reply =
        Script("command=GetAccountInfo&Version=1.0&SessionId=" + session_id + "&RandomArg=a");
    // The leading '<' does not reach the reader, which finds "b>Nom" as the value.
    EXPECT_EQ(reply.Element("CLIENTNAME"), "b>Nom");
    // CR and LF each come back as a space, so the value stays on one line.
    EXPECT_EQ(reply.Element("CLIENTSURNAME"), "Jean  Paul");
    // A language never set answers 0.
    EXPECT_EQ(reply.Element("LANGUAGE"), "0");
}

}  // namespace
}  // namespace gateway_sim::testing
