// Runtime file downloads and the web site's pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "web_fixture.h"

namespace gateway_sim::testing {
namespace {

// If the file cannot be opened, the stream yields nothing and the result is an empty string. The
// shipped-file test uses this to tell a missing file from an empty one.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using WebDownloadTest = WebGatewayTest;

// Each lower-case download name is served from the mixed-case file in the shipped folder. The
// reply must match the file octet for octet.
TEST_F(WebDownloadTest, ShippedFilesWholeUnderTheirLowerCaseNames) {
    const std::filesystem::path shipped = SHIPPED_RUNTIME_FOLDER;
    const struct {
        const char* name;
        const char* file;
    } files[] = {
        {"masterfile.sms", "MasterFile.sms"},
        {"network.sms", "Network.sms"},
        {"operators.sms", "Operators.sms"},
        {"banners.sms", "Banners.sms"},
    };
    for (const auto& f : files) {
        const std::string expected = ReadWhole(shipped / f.file);
        ASSERT_FALSE(expected.empty()) << f.file;
        const WebReply reply = Get(std::string("/download/") + f.name);
        EXPECT_EQ(reply.status, 200) << f.name;
        EXPECT_EQ(reply.body.size(), expected.size()) << f.name;
        // EXPECT_TRUE on the comparison keeps a mismatch from printing both whole files. The size
        // check above still shows any difference in length.
        EXPECT_TRUE(reply.body == expected) << f.name;
    }
    // The Operators file is larger than the client's command buffer of 3000 octets.
    EXPECT_GT(ReadWhole(shipped / "Operators.sms").size(), 3000u);
}

TEST_F(WebDownloadTest, NumberedFilesFromAnotherFolderAndNothingOutsideIt) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "gateway-sim-http-runtime";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    // The explicit length of 8 writes the embedded NUL, and the content also carries a CR LF and a
    // high octet, so the reply is checked as raw bytes.
    std::ofstream(folder / "12.sms", std::ios::binary) << std::string("<X>\r\n\xE9\0z", 8);
    std::ofstream(folder / "notes.txt") << "private";
    std::ofstream(folder / "sub" / "inner.sms") << "inner";
    std::ofstream(folder.parent_path() / "outside.sms") << "outside";
    HttpServerOptions options;
    options.runtime_folder = folder;
    StartGateway(options);

    const WebReply numbered = Get("/download/12.sms");
    EXPECT_EQ(numbered.status, 200);
    EXPECT_EQ(numbered.body, std::string("<X>\r\n\xE9\0z", 8));
    // The paths that must fail are: a name absent from this folder, a non-.sms file, a subfolder,
    // an empty name, a nested file, encoded and plain parent escapes, and a NUL inside the name.
    // All of them must give 404.
    for (const char* path : {"/download/network.sms", "/download/notes.txt", "/download/sub",
                             "/download/", "/download/sub/inner.sms", "/download/..%2Foutside.sms",
                             "/download/../outside.sms", "/download/12.sms%00.sms"}) {
        EXPECT_EQ(Get(path).status, 404) << path;
    }
    // The file placed beside the folder is removed separately, since it lies outside the folder.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder.parent_path() / "outside.sms");
}

using WebPagesTest = WebGatewayTest;

TEST_F(WebPagesTest, HomePageLinksThePagesTheProgramOpens) {
    const WebReply home = Get("/");
    EXPECT_EQ(home.status, 200);
    EXPECT_TRUE(Contains(home.body, "href=\"/cgi-bin/smsAccount.cgi\"")) << home.body;
    EXPECT_TRUE(Contains(home.body, "href=\"/websms/resendpwd.html\""));
    EXPECT_TRUE(Contains(home.body, "href=\"/phones\""));
    EXPECT_EQ(Get("/nowhere.html").status, 404);
}

TEST_F(WebPagesTest, AccountPageOpenedAsTheProgramOpensItAndRecharge) {
    // "demo" is 'd' 100, 'e' 101, 'm' 109, 'o' 111, each plus 17.
    const WebReply page = Get("/cgi-bin/smsAccount.cgi?demo&SMS117118126128");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(Contains(page.body, "<b id=\"credits\">100</b>")) << page.body;

    // Only the last triple differs from the right encoding, by one. The page then reports a wrong
    // password and shows no credits.
    const WebReply wrong = Get("/cgi-bin/smsAccount.cgi?demo&SMS117118126129");
    EXPECT_TRUE(Contains(wrong.body, "Compte ou mot de passe incorrect.")) << wrong.body;
    EXPECT_FALSE(Contains(wrong.body, "id=\"credits\""));

    // With named arguments, a recharge of 50 raises the stored balance from 100 to 150.
    const WebReply recharged = Get("/cgi-bin/smsAccount.cgi?UserId=demo&Password=demo&Recharge=50");
    EXPECT_TRUE(Contains(recharged.body, "<b id=\"credits\">150</b>")) << recharged.body;
    EXPECT_EQ(state().FindAccount("demo")->credits, 150);
    // Zero, too large, negative and non-numeric amounts each leave the balance at 150.
    for (const char* amount : {"0", "10001", "-5", "abc"}) {
        Get(std::string("/cgi-bin/smsAccount.cgi?UserId=demo&Password=demo&Recharge=") + amount);
        EXPECT_EQ(state().FindAccount("demo")->credits, 150) << amount;
    }
    // A wrong password recharges nothing.
    Get("/cgi-bin/smsAccount.cgi?UserId=demo&Password=nope&Recharge=50");
    EXPECT_EQ(state().FindAccount("demo")->credits, 150);
}

TEST_F(WebPagesTest, ResendPasswordReachesThePhonesPage) {
    // The password is sent by SMS, from ORVEL, to the account's mobile number.
    const WebReply resent = Get("/websms/resendpwd.html?demo");
    EXPECT_EQ(resent.status, 200);
    EXPECT_TRUE(Contains(resent.body, "renvoy\xE9")) << resent.body;
    const auto inbox = state().Inbox("+33612345678");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sender, "ORVEL");
    EXPECT_EQ(inbox[0].text, "ORVEL : votre mot de passe est demo");

    EXPECT_TRUE(Contains(Get("/websms/resendpwd.html?nobody").body, "Ce compte n'existe pas."));
    // An unknown account sends nothing, so only the one phone inbox exists.
    EXPECT_EQ(state().AllInboxes().size(), 1u);

    // The text format gives one line per message, with phone, sender and text separated by tabs.
    EXPECT_EQ(Get("/phones?format=text").body,
              "+33612345678\tORVEL\tORVEL : votre mot de passe est demo\n");
    const WebReply phones = Get("/phones");
    EXPECT_TRUE(Contains(phones.body, "<h2>+33612345678</h2>")) << phones.body;
    EXPECT_TRUE(Contains(phones.body, "<td>ORVEL : votre mot de passe est demo</td>"));
}

TEST_F(WebPagesTest, PasswordResendsAreBounded) {
    // The account name is matched whatever its case, so these three DEMO requests count toward the
    // limit. The fourth request is refused and adds no SMS.
    for (int i = 0; i < 3; ++i)
        Get("/websms/resendpwd.html?UserId=DEMO");
    const WebReply refused = Get("/websms/resendpwd.html?demo");
    EXPECT_TRUE(Contains(refused.body, "Trop de demandes de renvoi du mot de passe."))
        << refused.body;
    EXPECT_EQ(state().Inbox("+33612345678").size(), 3u);
}

TEST_F(WebPagesTest, PhonesPageEscapesTheMessages) {
    const std::string session_id = WebLogin("demo", "demo");
    ASSERT_EQ(Script("command=SendSMS2&Version=1.0&SessionId=" + session_id +
                     "&DestNum=0611223344&DestName=&MsgContent=%3Cscript%3E%20%26%20%E9"
                     "&MsgType=S&OptDeferred=0&OptDefDate=&OptDefTime=&OptEmailOnSuccess=0"
                     "&OptEmailOnError=0&OptEmailAddress=&OptFlash=0&OptConfidential=0"
                     "&PrivateReference=0&RandomArg=a")
                  .Element("SMSRESULT"),
              "1");
    // The phones page is read only after the fixture's time has been moved on seven seconds.
    Advance(std::chrono::seconds(7));
    const WebReply phones = Get("/phones");
    // Angle brackets and the ampersand are escaped as entities, while the high octet passes
    // through unchanged.
    EXPECT_TRUE(Contains(phones.body, "<td>&lt;script&gt; &amp; \xE9</td>")) << phones.body;
    EXPECT_FALSE(Contains(phones.body, "<script>"));
}

// The account's road through the site as the program and the person take it: the password
// lands on the phones page, the program opens the account page with the password encoded,
// the person recharges, asks for the password again, and the first login activates.
TEST_F(WebPagesTest, CreatedAccountThroughThePagesTheProgramOpens) {
    WebLogin("ETUJFAOJBCL", "Kq4mR2x");
    ASSERT_EQ(Script("command=CreateAccount&Version=1.0&ProgramId=RORED130"
                     "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=renee&FirstName=Ren%E9e"
                     "&LastName=Le%20Goff&MobileNumber=%2B33698765432&EmailAddress=renee%40ex.fr"
                     "&CountryPrefix=33&Language=12&Referrer=&PromoCode=&AcceptConditions=true"
                     "&RandomArg=k2J8sD0qW")
                  .Element("SMSRESULT"),
              "1");

    const WebReply phones = Get("/phones");
    EXPECT_TRUE(Contains(phones.body, "<meta http-equiv=\"refresh\" content=\"3\">"))
        << phones.body;
    EXPECT_TRUE(Contains(phones.body, "<h2>+33698765432</h2>"));
    const std::string text = Get("/phones?format=text").body;
    const std::string prefix = "+33698765432\tORVEL\tORVEL : votre mot de passe est ";
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    // The password runs from the end of the prefix up to the first line end. The starts_with
    // assertion above ensures this line is the first one.
    const std::string password = text.substr(prefix.size(), text.find('\n') - prefix.size());
    ASSERT_EQ(password.size(), 8u);

    // "SMS", then each character's code plus 17 in three digits.
    std::string encoded = "SMS";
    // Using unsigned char keeps high octets positive. The sum is at most 255 plus 17, which is
    // 272, so it always fits in three padded digits; for example 'a' is 97 and encodes as 114.
    for (unsigned char c : password) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03u", c + 17u);
        encoded += digits;
    }
    const WebReply page = Get("/cgi-bin/smsAccount.cgi?renee&" + encoded);
    EXPECT_TRUE(Contains(page.body, "<td id=\"user\">renee</td>")) << page.body;
    EXPECT_TRUE(Contains(page.body,
                         "<td>Ren\xE9"
                         "e Le Goff</td>"));
    EXPECT_TRUE(Contains(page.body, "<td>+33698765432</td>"));
    // Before its first login the new account shows as awaiting activation, with 10 credits.
    EXPECT_TRUE(Contains(page.body, "<td>en attente d'activation</td>"));
    EXPECT_TRUE(Contains(page.body, "<b id=\"credits\">10</b>"));

    const WebReply recharged =
        Get("/cgi-bin/smsAccount.cgi?UserId=renee&Password=" + password + "&Recharge=25");
    // A recharge of 25 on top of the 10 starting credits gives 35.
    EXPECT_TRUE(Contains(recharged.body, "<b id=\"credits\">35</b>")) << recharged.body;

    EXPECT_TRUE(Contains(Get("/websms/resendpwd.html?renee").body, "renvoy\xE9"));
    const auto inbox = state().Inbox("+33698765432");
    ASSERT_EQ(inbox.size(), 2u);
    // Asking again resends the same password rather than a new one.
    EXPECT_EQ(inbox[1].text, inbox[0].text);

    const WebReply login = Script(
        "command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
        "&UserId=renee&UserPwd=" +
        password + "&RandomArg=a");
    // The first login reports the recharged balance, and after it the account page shows the
    // account as activated.
    EXPECT_EQ(login.Element("CREDITS"), "35");
    EXPECT_TRUE(
        Contains(Get("/cgi-bin/smsAccount.cgi?renee&" + encoded).body, "<td>activ\xE9</td>"));
}

// An installed gateway ("<prefix>/bin/ondapost-gateway-sim") serves its own copy of the runtime
// files; any other place (the build tree) keeps the source tree's.
TEST(InstalledRuntimeFolderTest, FoundBesideTheExecutableOnlyWhenThere) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("gateway-sim-installed-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path installed = root / "usr" / "share" / "ondapost-gateway-sim" / "RuntimeRes";
    fs::create_directories(installed);
    fs::create_directories(root / "opt" / "share" / "ondapost-gateway-sim");  // no RuntimeRes
    EXPECT_EQ(InstalledRuntimeFolder(root / "usr" / "bin" / "ondapost-gateway-sim"), installed);
    // Under opt the share folder exists but lacks RuntimeRes, so the result is an empty path.
    EXPECT_EQ(InstalledRuntimeFolder(root / "opt" / "bin" / "ondapost-gateway-sim"), fs::path());
    // A path that does not end in bin beside a share folder also gives an empty path.
    EXPECT_EQ(InstalledRuntimeFolder(root / "build" / "tools" / "gateway-sim" / "gateway-sim"),
              fs::path());
    fs::remove_all(root);
    // The test program runs from the build tree: the source tree's files.
    EXPECT_EQ(DefaultRuntimeFolder(), fs::path(SHIPPED_RUNTIME_FOLDER));
}

}  // namespace
}  // namespace gateway_sim::testing
