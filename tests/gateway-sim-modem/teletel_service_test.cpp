// The Télétel service over the modem: the videotex handshake and the line commands against
// the shared gateway, each request and reply written out by hand.
#include <fstream>
#include <string>

#include "modem_fixture.h"

namespace gateway_sim::testing {
namespace {

using namespace std::chrono_literals;

// The demo login; its fields are split by TAB and closed by "A" and CR, as every service line here
// is.
constexpr const char* kIdentDemo = "IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tdemo\tdemoA\r";
// The twenty-one fields of the demo account, joined by "/" after the IDENTOK tag.
constexpr const char* kIdentDemoReply =
    "IDENTOK/100/0/0/Demo/Compte/demo@example.com/+33612345678/33/12/0/0"
    "/0/0/0/0/0/0/0/0/0/0\r";

// The temporary stream is flushed and closed at the end of the statement, so the file is whole
// before the modem starts.
void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

TEST_F(ModemTest, HandshakeSelectsTheSmsService) {
    StartModem();
    ASSERT_TRUE(client_.Send("ATE0\r"));
    ASSERT_EQ(client_.Read(11), "ATE0\r\r\nOK\r\n");
    ASSERT_TRUE(client_.Send("ATDT0,3612\r"));
    EXPECT_EQ(client_.Read(16 + kPromptPage.size()),
              "\r\nCONNECT 1200\r\n" + std::string(kPromptPage));
    // The modem records the dial string as sent, outside-line prefix included.
    EXPECT_EQ(modem_->last_dial_string(), "0,3612");
    // A wrong code shows the prompt again; the code is taken in any case.
    ASSERT_TRUE(client_.Send("ORVEL\x13\x41"));
    // After a wrong code the service sends the whole prompt page again and waits for another code.
    EXPECT_EQ(client_.Read(kPromptPage.size()), kPromptPage);
    ASSERT_TRUE(client_.Send("orvelsms\x13\x41"));
    EXPECT_EQ(client_.Read(kBannerPage.size()), kBannerPage);
    // Another service is refused; the service waits for the right one.
    ASSERT_TRUE(client_.Send("SMS1\x13\x41"));
    // A refused selection is a bare ERROR and CR, not framed in CR LF as command-mode results are.
    EXPECT_EQ(client_.Read(6), "ERROR\r");
    ASSERT_TRUE(client_.Send("SMS2\x13\x41"));
    EXPECT_EQ(client_.Read(3), "OK\r");
    // Once SMS2 is selected the line commands run, and the demo login answers.
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
}

TEST_F(ModemTest, HandshakeFaults) {
    StartModem();
    // Both commands go in one write; the modem takes them in turn.
    ASSERT_TRUE(client_.Send("ATE0\rATDT3615\r"));
    // Only the length is checked: 11 octets for the echo and OK, 16 for the framed CONNECT 1200,
    // then the prompt page.
    ASSERT_EQ(client_.Read(11 + 16 + kPromptPage.size()).size(), 27 + kPromptPage.size());
    // Each fault is set for what comes next: the banner arrives cut short, and the next selection
    // is refused.
    modem_->SkipBanner();
    modem_->SelectionError();
    ASSERT_TRUE(client_.Send("ORVELSMS\x13\x41"));
    EXPECT_EQ(client_.Read(10),
              "\x0c"
              "ORVEL SMS");
    // Nothing follows the cut banner: the rest of kBannerPage never comes.
    EXPECT_EQ(client_.ReadPending(), "");
    ASSERT_TRUE(client_.Send("SMS2\x13\x41"));
    EXPECT_EQ(client_.Read(6), "ERROR\r");
    // The selection fault was spent on one attempt, so the same SMS2 is now accepted.
    ASSERT_TRUE(client_.Send("SMS2\x13\x41"));
    EXPECT_EQ(client_.Read(3), "OK\r");
}

TEST_F(ModemTest, IdentAnswersTheAccountWithTwentyOneFields) {
    Account account;
    account.user_id = "helene";
    account.password = "pw";
    account.credits = 7;
    account.activated = true;
    account.details.last_name = "H\xE9l\xE8ne";  // names travel in videotex form
    account.details.first_name = "Zo\xEB";
    account.details.email = "a/b@example.com";  // a "/" would split the field
    account.details.mobile_number = "+33611111111";
    account.details.country_prefix = "33";
    account.details.language = 9;
    gateway_.AddAccount(account);
    StartModem();
    ConnectService();
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
    // The names come back in their \x19 form and the "/" of the email as a backslash, so the reply
    // still splits into twenty-one fields; credits 7 and language 9 sit in their places.
    EXPECT_EQ(Ask("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\thelene\tpwA\r"),
              "IDENTOK/7/0/0/H\x19"
              "Bel\x19"
              "Aene/Zo\x19"
              "He/a\\b@example.com/+33611111111/33/9/0/0/0/0/0/0/0/0/0/0/0/0\r");
    // A wrong account password, and a wrong value where kIdentDemo has Kq4mR2x, both get
    // IDENTERR/16.
    EXPECT_EQ(Ask("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tdemo\twrongA\r"), "IDENTERR/16\r");
    EXPECT_EQ(Ask("IDENT\t130\t1\tETUJFAOJBCL\tbad\tdemo\tdemoA\r"), "IDENTERR/16\r");
}

TEST_F(ModemTest, SendThenInquire) {
    StartModem();
    ConnectService();
    EXPECT_EQ(Ask("SEND\t42\t0611223344\tHi\t\t0\t\tSA\r"), "SENDERR/42\r");  // no login yet
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
    // The text goes out in its \x19 form; the gateway keeps it decoded, as the check on
    // request.text shows.
    EXPECT_EQ(Ask("SEND\t42\t0611223344\tCaf\x19"
                  "Be cr\x19"
                  "Aeme\t\t0\t\tSA\r"),
              "SENDOK/1001/12\r");
    // References in a fresh gateway start at 1001, the number SENDOK reported.
    const auto sent = gateway_.FindMessage(1001);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->request.text, "Caf\xE9 cr\xE8me");
    EXPECT_EQ(sent->request.private_reference, "42");
    // The national number is stored in international form, with +33 in place of the leading 0.
    EXPECT_EQ(sent->destination, "+33611223344");
    // Before the clock moves, the message still shows the 12 that SEND reported, and its stamp
    // field is empty.
    EXPECT_EQ(Ask("INQUIRE\t1001A\r"), "INQUIREOK/1001/12/0//0/0\r");

    clock_.Advance(std::chrono::seconds(1));  // far past the scaled delivery
    // After the advance the state field reads 1, the stamp field is filled, and the message sits
    // in the inbox.
    EXPECT_EQ(Ask("INQUIRE\t1001A\r"), "INQUIREOK/1001/1/0/20260301120000/0/0\r");
    EXPECT_EQ(gateway_.Inbox("+33611223344").size(), 1u);
    // A reference the gateway never issued gets INQUIREERR/20.
    EXPECT_EQ(Ask("INQUIRE\t999A\r"), "INQUIREERR/20\r");

    // Deferred, flash, confidential, notice on success; a text holding a TAB.
    EXPECT_EQ(Ask("SEND\t43\t+33611223344\ta\tb\t20260301130000\t81\tme@example.com\tFA\r"),
              "SENDOK/1002/12\r");
    // The line holds one field more than the earlier SEND; the extra one is taken into the text,
    // joined by its TAB.
    const auto deferred = gateway_.FindMessage(1002);
    ASSERT_TRUE(deferred.has_value());
    EXPECT_EQ(deferred->request.text, "a\tb");
    // The deferred stamp, read in UTC, is one hour past kStart, hence kStart + 3600.
    EXPECT_EQ(deferred->request.deferred, std::chrono::system_clock::from_time_t(kStart + 3600));
    // The "F" of the type field makes it a fax; target, confidentiality and notice mode come from
    // the 81 field, the notice address from the field after it.
    EXPECT_TRUE(deferred->request.fax);
    EXPECT_EQ(deferred->request.delivery_target, 1);
    EXPECT_TRUE(deferred->request.confidential);
    EXPECT_EQ(deferred->request.notice_mode, 2);
    EXPECT_EQ(deferred->request.notice_email, "me@example.com");
}

// The call bills the telephone line: a message sent over it takes no credits from the account,
// and an empty account sends all the same. A number without a route is still refused.
TEST_F(ModemTest, TheLinePaysForWhatItSends) {
    StartModem();
    ConnectService();
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
    // Each case sets the demo credits first, then checks the SEND left them unchanged, whether it
    // succeeded or not.
    const struct {
        int credits;
        const char* line;
        const char* reply;
    } cases[] = {
        {100, "SEND\t1\t0611223344\tHi\t\t0\t\tSA\r", "SENDOK/1001/12\r"},
        {0, "SEND\t2\t0611223344\tHi\t\t0\t\tSA\r", "SENDOK/1002/12\r"},
        {0, "SEND\t3\t0611223344\tHi\t\t0\t\tFA\r", "SENDOK/1003/12\r"},  // a fax
        {0, "SEND\t4\t+99912345678\tHi\t\t0\t\tSA\r", "SENDERR/24\r"},    // no route
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(gateway_.SetCredits("demo", c.credits));
        EXPECT_EQ(Ask(c.line), c.reply) << c.line;
        EXPECT_EQ(gateway_.FindAccount("demo")->credits, c.credits) << c.line;
    }
    // The three accepted sends took references 1001 to 1003, and each was charged 0.
    for (uint32_t reference = 1001; reference <= 1003; ++reference)
        EXPECT_EQ(gateway_.FindMessage(reference)->cost, 0) << reference;
}

TEST_F(ModemTest, RequestsThatCannotBeRun) {
    StartModem();
    ConnectService();
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"SEND\t1\t0611223344\tHi\t\t0\t\tXA\r", "SENDERR/6\r"},  // unknown type
        {"SEND\t1\t0611223344\tHi\t20260231120000\t32\t\tSA\r", "SENDERR/46\r"},
        {"SEND\t1\t0611223344\tHi\t2026\t32\t\tSA\r", "SENDERR/46\r"},
        {"SEND\t1\t0611223344\tHi\t40540913143000\t32\t\tSA\r", "SENDERR/46\r"},
        {"SEND\t1\tabc\tHi\t\t0\t\tSA\r", "SENDERR/1000\r"},
        {"SEND\t1\t0611223344\t\t0\tSA\r", "ERROR\r"},  // six fields
        {"INQUIRE\t1001\r", "ERROR\r"},                 // no "A" before the CR
        {"INQUIRE\t10x1A\r", "ERROR\r"},
        {"INQUIRE\t1\t2A\r", "ERROR\r"},
        {"HELLOA\r", "ERROR\r"},
        {"A\r", "ERROR\r"},
        {"MODACC\tx\tA\r", "ERROR\r"},
        {"CREATE\t130A\r", "ERROR\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Ask(c.line), c.reply);
    }
    // A line longer than the service takes is refused whole.
    EXPECT_EQ(Ask("SEND\t" + std::string(kMaxCommandLine, 'x') + "A\r"), "ERROR\r");
    // A valid INQUIRE after the refusals still answers, so none of them left the service out of
    // step.
    EXPECT_EQ(Ask("INQUIRE\t999A\r"), "INQUIREERR/20\r");
}

TEST_F(ModemTest, GetFileSendsTheFileBetweenItsTags) {
    // The file mixes CR LF, a lone LF and a blank line; the reply ends each line with CR alone and
    // drops the blank line.
    WriteFile(folder_ / "Network.sms",
              "<NETWORKFILE>\r\n<FILEVERSION>3</FILEVERSION>\r\n\r\n<IPPORT>2775</IPPORT>\n"
              "</NETWORKFILE>\r\n");
    // A file with no line end still gets one CR after it, as the ReadThrough below shows.
    WriteFile(folder_ / "300.sms", "<MOBILETYPEFILE>x</MOBILETYPEFILE>");
    StartModem();
    ConnectService();
    // GETFILE 1 serves Network.sms; the OK line and the file come as one stream, read here by
    // exact length.
    ASSERT_TRUE(client_.Send("GETFILE\t1A\r"));
    const std::string expected =
        "GETFILEOK\r<NETWORKFILE>\r<FILEVERSION>3</FILEVERSION>\r<IPPORT>2775</IPPORT>\r"
        "</NETWORKFILE>\r";
    EXPECT_EQ(client_.Read(expected.size()), expected);
    EXPECT_EQ(Ask("GETFILE\t300A\r"), "GETFILEOK\r");
    EXPECT_EQ(client_.ReadThrough('\r'), "<MOBILETYPEFILE>x</MOBILETYPEFILE>\r");
    // With no file for 4 the reply is GETFILEERR/48; 600 gets GETFILEERR/6.
    EXPECT_EQ(Ask("GETFILE\t4A\r"), "GETFILEERR/48\r");
    EXPECT_EQ(Ask("GETFILE\t600A\r"), "GETFILEERR/6\r");
    EXPECT_EQ(client_.ReadPending(), "");
}

TEST_F(ModemTest, CreateThenThePasswordReachesThePhone) {
    StartModem();
    ConnectService();
    const std::string create =
        "CREATE\t130\t1\tMartin\tJos\x19"
        "Be\tjmartin\tjm@example.com\t0655443322\t33\t12\t0\t0" +
        std::string(10, '\t') + "0\tETUJFAOJBCL\tREF1\tPROMOA\r";
    // Only a company session creates accounts.
    EXPECT_EQ(Ask(create), "CREATEERR/42//\r");
    // Logging in with the company code as user and Kq4mR2x as password opens the company session,
    // whose fields come back empty.
    EXPECT_EQ(Ask("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tETUJFAOJBCL\tKq4mR2xA\r"),
              "IDENTOK/0/0/0//////0/0/0/0/0/0/0/0/0/0/0/0/0\r");
    // Now the CREATE succeeds; the same line again is refused with 40 and carries jmartin1.
    EXPECT_EQ(Ask(create), "CREATEOK/SMS/0/\r");
    EXPECT_EQ(Ask(create), "CREATEERR/40/jmartin1/\r");

    // The password goes by SMS to the mobile number of the CREATE line, in international form.
    const auto inbox = gateway_.Inbox("+33655443322");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sender, "ORVEL");
    const std::string prefix = "ORVEL : votre mot de passe est ";
    ASSERT_EQ(inbox[0].text.rfind(prefix, 0), 0u);
    const std::string password = inbox[0].text.substr(prefix.size());
    ASSERT_EQ(password.size(), 8u);
    // The new account logs in with that password and shows 10 credits, its first name in \x19 form
    // again.
    EXPECT_EQ(Ask("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tjmartin\t" + password + "A\r"),
              "IDENTOK/10/0/0/Martin/Jos\x19"
              "Be/jm@example.com/0655443322/33/12/0/0/0/0/0/0/0/0/0/0/0/0\r");
    const auto account = gateway_.FindAccount("jmartin");
    ASSERT_TRUE(account.has_value());
    EXPECT_TRUE(account->activated);
    EXPECT_EQ(account->details.first_name, "Jos\xE9");
    EXPECT_EQ(account->details.referrer_code, "REF1");
    EXPECT_EQ(account->details.promotion_code, "PROMO");
}

TEST_F(ModemTest, ModifyAccountChangesTheDetails) {
    StartModem();
    ConnectService();
    EXPECT_EQ(Ask(kIdentDemo), kIdentDemoReply);
    // The second account number and the first unused text share a field.
    const std::string modify =
        "MODACC\tL\x19"
        "Beo\tFran\x19"
        "Kcois\tdemo\tleo@example.com\t+33699887766\t32\t9\t5\t7" +
        std::string(9, '\t') + "0A\r";
    // The field holding "demo" is checked against the password, not set: the password stays demo,
    // and a wrong one gives 16.
    EXPECT_EQ(Ask(modify), "MODACCOK\r");
    EXPECT_EQ(Ask(kIdentDemo),
              "IDENTOK/100/0/0/L\x19"
              "Beo/Fran\x19"
              "Kcois/leo@example.com/+33699887766/32/9/5/7/0/0/0/0/0/0/0/0/0/0\r");
    const auto account = gateway_.FindAccount("demo");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->details.last_name, "L\xE9o");
    EXPECT_EQ(account->details.first_name, "Fran\xE7ois");
    EXPECT_EQ(account->password, "demo");

    const std::string wrong_password =
        "MODACC\tA\tB\tnope\tx@example.com\t+33699887766\t33\t12\t0\t0" + std::string(9, '\t') +
        "0A\r";
    EXPECT_EQ(Ask(wrong_password), "MODACCERR/16\r");
}

TEST_F(ModemTest, ServiceFaults) {
    StartModem();
    ConnectService();
    // The fault is spent on the next command: one bare ERROR, then the same INQUIRE answers
    // normally.
    modem_->CommandError();
    EXPECT_EQ(Ask("INQUIRE\t1A\r"), "ERROR\r");
    EXPECT_EQ(Ask("INQUIRE\t1A\r"), "INQUIREERR/42\r");

    modem_->SilentCommand();
    ASSERT_TRUE(client_.Send("INQUIRE\t1A\r"));
    // The unanswered first INQUIRE left nothing in the stream, so this read gets only the second
    // reply.
    EXPECT_EQ(Ask("INQUIRE\t2A\r"), "INQUIREERR/42\r");  // the first one got nothing

    // While CR LF line ends are on, each reply line gains an LF after its CR, 15 octets in all
    // here.
    modem_->CrLfLineEnds(true);
    ASSERT_TRUE(client_.Send("INQUIRE\t1A\r"));
    EXPECT_EQ(client_.Read(15), "INQUIREERR/42\r\n");
    ASSERT_TRUE(client_.Send("GETFILE\t4A\r"));
    EXPECT_EQ(client_.Read(15), "GETFILEERR/48\r\n");
    modem_->CrLfLineEnds(false);
    EXPECT_EQ(Ask("INQUIRE\t1A\r"), "INQUIREERR/42\r");
    // After CR LF line ends are turned off, no stray LF is left behind.
    EXPECT_EQ(client_.ReadPending(), "");
}

}  // namespace
}  // namespace gateway_sim::testing
