// Reading the client's query strings, writing answers its reader takes, and the small codes
// of the web site (download names, the account page's password digits).
#include "gateway-sim/web/query.h"

#include <gtest/gtest.h>

#include "data/xml/xml_tree.h"
#include "gateway-sim/web/answer.h"
#include "gateway-sim/web/downloads.h"
#include "gateway-sim/web/pages.h"

using namespace ondapost::data;

namespace gateway_sim {
namespace {

TEST(WebQuery, DecodesEscapesAsWindows1252Octets) {
    const struct {
        const char* encoded;
        std::string decoded;
    } cases[] = {
        {"Jean%20Dupont", "Jean Dupont"},
        {"%E9t%E9", "\xE9t\xE9"},
        {"%2B33611223344", "+33611223344"},
        {"a%2fb%2Fc", "a/b/c"},
        {"un+deux", "un deux"},
        {"100%25", "100%"},
        {"%G1%4", "%G1%4"},  // not an escape: kept as written
        {"ab%00cd", "ab"},   // a NUL ends the text, as in the client's C string
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeArgument(c.encoded), c.decoded) << c.encoded;
    EXPECT_EQ(DecodeArgument(std::string(5000, 'a')).size(), kArgumentCap);
}

TEST(WebQuery, SplitsArgumentsAndFindsNamesWhateverTheirCase) {
    const QueryArguments query =
        QueryArguments::Parse("command=Login&UserId=d%E9mo&&Flag&UserPwd=&userid=second");
    EXPECT_EQ(query.Get("command"), "Login");
    EXPECT_EQ(query.Get("USERID"), "d\xE9mo");  // the first of the name
    EXPECT_EQ(query.Get("Flag"), "");
    EXPECT_EQ(query.Get("UserPwd"), "");
    EXPECT_FALSE(query.Get("RandomArg").has_value());
    EXPECT_TRUE(QueryArguments::Parse("").empty());
}

TEST(WebAnswerText, OneElementALineAndValuesTheReaderCannotMisread) {
    WebAnswer answer = ResultAnswer(1);
    answer.Add("CLIENTNAME", "a<b>c\r\nd");
    answer.Add("CREDITS", 42);
    const std::string text = RenderAnswer(answer);
    EXPECT_EQ(text,
              "<HTML>\r\n<BODY>\r\n<SMSRESULT>1</SMSRESULT>\r\n<CLIENTNAME>ab>c  d</CLIENTNAME>\r\n"
              "<CREDITS>42</CREDITS>\r\n</BODY>\r\n</HTML>\r\n");
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(text.c_str()));
    ASSERT_NE(tree.Find("HTML/BODY/CREDITS"), nullptr);
    EXPECT_EQ(tree.Find("HTML/BODY/CREDITS")->value, "42");

    answer.RemoveResult();
    EXPECT_FALSE(answer.HasResult());
    EXPECT_EQ(answer.elements.size(), 2u);
}

TEST(WebDownloads, NamesOfTheFileNumbers) {
    EXPECT_EQ(DownloadName(0), "masterfile.sms");
    EXPECT_EQ(DownloadName(1), "network.sms");
    EXPECT_EQ(DownloadName(2), "operators.sms");
    EXPECT_EQ(DownloadName(3), "banners.sms");
    EXPECT_EQ(DownloadName(6), "mbrands.sms");
    EXPECT_EQ(DownloadName(7), "7.sms");
    EXPECT_EQ(DownloadName(12), "12.sms");
}

TEST(WebAccountPage, PasswordDigitsAreCodesPlusTheOffset) {
    // 'd' 100, 'e' 101, 'm' 109, 'o' 111; offset 17.
    EXPECT_EQ(EncodeAccountPassword("demo"), "SMS117118126128");
    EXPECT_EQ(DecodeAccountPassword("SMS117118126128"), "demo");
    EXPECT_EQ(DecodeAccountPassword("SMS"), "");
    EXPECT_FALSE(DecodeAccountPassword("SMS11711").has_value());   // not whole triples
    EXPECT_FALSE(DecodeAccountPassword("SMS0171a8").has_value());  // not digits
    EXPECT_FALSE(DecodeAccountPassword("SMS999").has_value());     // beyond an octet
    EXPECT_FALSE(DecodeAccountPassword("117118").has_value());
}

}  // namespace
}  // namespace gateway_sim
