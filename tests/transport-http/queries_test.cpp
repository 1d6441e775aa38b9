// Query strings of the command script and the argument encoding, against hand-written text.
#include "transport/http/queries.h"

#include <gtest/gtest.h>

#include <string>

#include "transport/http/random_argument.h"
#include "transport/http/url_encoding.h"

using namespace ondapost::transport;

namespace {

// Every builder starts from this script address, and the expected strings show it followed by "?"
// and the arguments.
constexpr char kScript[] = "http://gw/cgi-bin/sendsms.cgi";
// A fixed random argument lets the expected queries be written out by hand; each query ends with
// it as RandomArg.
constexpr char kRandom[] = "a1B2c3D4e";

// One input text, the limit passed to EncodeArgument, and the escaped argument expected back.
struct EncodingCase {
    std::string text;
    std::size_t limit;
    std::string expected;
};

// Every byte other than an ASCII letter or digit becomes "%" and two uppercase hex digits, even
// "-", "_", ".", "~" and high bytes. With "ab\xE9cd" and limit 4, "ab" makes 2 characters, which
// is fewer than 3, so the byte is written as %E9 to reach 5 characters, and then the encoding
// stops. With 600 letters and limit 501, 500 are kept.
TEST(ArgumentEncoding, EscapesAllButAsciiLettersAndDigitsWithinTheLimit) {
    const EncodingCase cases[] = {
        {"AZaz09", 21, "AZaz09"},
        {"Jean Dupont", 51, "Jean%20Dupont"},
        {"\xE9t\xE9", 51, "%E9t%E9"},
        {"a-b_c.d~+@/", 51, "a%2Db%5Fc%2Ed%7E%2B%40%2F"},
        {"\x01\x80\xFF", 51, "%01%80%FF"},
        {"", 21, ""},
        // Stops before a character once limit - 1 characters are written...
        {"abcdef", 4, "abc"},
        // ...so a last escape may take the argument to limit + 1 characters.
        {"abc def", 5, "abc%20"},
        {"ab\xE9"
         "cd",
         4, "ab%E9"},
        {std::string(600, 'x'), 501, std::string(500, 'x')},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(EncodeArgument(c.text.c_str(), c.limit), c.expected) << c.text;
    // A null text encodes to an empty argument, the same as the empty string.
    EXPECT_EQ(EncodeArgument(nullptr, 21), "");
}

// The source is built with the number 7, and each Next fills a buffer of kRandomArgumentSize
// characters that the test reads back as a NUL-terminated string.
TEST(RandomArgument, NineDigitsOrLettersDrawnAfreshEachTime) {
    RandomArgumentSource source(7);
    char first[kRandomArgumentSize];
    char second[kRandomArgumentSize];
    source.Next(first);
    source.Next(second);
    for (const char* arg : {first, second}) {
        // ASSERT ends the test on a wrong length before the character check walks the string.
        ASSERT_EQ(std::string(arg).size(), 9u);
        for (const char c : std::string(arg))
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                << arg;
    }
    // Two draws in a row from one source must not be the same argument.
    EXPECT_NE(std::string(first), std::string(second));
}

TEST(Queries, ProbeLoginLogout) {
    // The probe carries nothing but the random argument.
    EXPECT_EQ(ProbeQuery(kScript, kRandom), "http://gw/cgi-bin/sendsms.cgi?RandomArg=a1B2c3D4e");

    AccountIdentity login;
    login.companyId = "ETUJFAOJBCL";
    login.companyPassword = "Kq4mR2x";
    login.userId = "jean.dupont";
    login.userPassword = "p@ss w";
    login.programVersion = 130;
    // The "." of the user id and the "@" and space of the password are escaped, the program
    // version becomes ProgramId RORED130, and MasterFileVersion is 0 because it was never set.
    EXPECT_EQ(LoginQuery(kScript, login, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=Login&Version=1.0&ProgramId=RORED130"
              "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=jean%2Edupont"
              "&UserPwd=p%40ss%20w&MasterFileVersion=0&RandomArg=a1B2c3D4e");
    // Identifier limit 21, password limit 11; the version always in three digits.
    login.userId = "abcdefghijklmnopqrstuvwxyz";
    login.userPassword = "0123456789AB";
    login.programVersion = 7;
    login.masterFileVersion = 12;
    // The 26-letter user id against limit 21 keeps 20 letters, "a" to "t". The 12-character
    // password against limit 11 keeps "0123456789". Version 7 is padded to "007", and the master
    // file version 12 is written as it is.
    EXPECT_EQ(LoginQuery(kScript, login, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=Login&Version=1.0&ProgramId=RORED007"
              "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=abcdefghijklmnopqrst"
              "&UserPwd=0123456789&MasterFileVersion=12&RandomArg=a1B2c3D4e");

    // The session id goes in as given: its "-" stays a "-", while the referrer code below becomes
    // REF%2D1.
    EXPECT_EQ(LogoutQuery(kScript, "S-42", kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=Logout&Version=1.0&SessionId=S-42"
              "&RandomArg=a1B2c3D4e");
}

TEST(Queries, SendNow) {
    SendQueryArgs send;
    send.destinationNumber = "+33612345678";
    send.destinationName = "Ren\xE9 Dupr\xE9";
    send.text = "Bonjour !";
    send.emailOnSuccess = true;
    send.noticeEmail = "a@b.fr";
    send.flash = true;
    send.privateReference = 42;
    // True flags are written as 1 and the rest as 0. MsgType is S, and the deferred date and time
    // are empty when deferred is not set. The "+" of the number and the Latin-1 "é" of the name
    // are escaped.
    EXPECT_EQ(SendQuery(kScript, "S-42", send, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=SendSMS2&Version=1.0&SessionId=S-42"
              "&DestNum=%2B33612345678&DestName=Ren%E9%20Dupr%E9&MsgContent=Bonjour%20%21"
              "&MsgType=S&OptDeferred=0&OptDefDate=&OptDefTime=&OptEmailOnSuccess=1"
              "&OptEmailOnError=0&OptEmailAddress=a%40b%2Efr&OptFlash=1&OptConfidential=0"
              "&PrivateReference=42&RandomArg=a1B2c3D4e");
}

TEST(Queries, SendDeferredAndCutToTheLimits) {
    // tm_isdst -1 lets mktime decide on daylight saving time, so the local 09:07 comes back as
    // 09:07 in OptDefTime.
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    local.tm_sec = 31;
    local.tm_isdst = -1;

    SendQueryArgs send;
    // The "+" counts as one character of the 16 a number may have: 15 digits pass.
    send.destinationNumber = "+3361234567890123456";
    // 51 characters against limit 51: after the 49 "n", the space is still allowed and grows to
    // %20, and the final "z" is dropped.
    const std::string name = std::string(49, 'n') + " z";
    send.destinationName = name.c_str();
    // The 600-character text keeps 500, the same as the 600-letter encoding case.
    const std::string text(600, 't');
    send.text = text.c_str();
    send.deferred = true;
    // The date is written day/month/year (tm_mon 2 is March, giving 05%2F03%2F2027), and the time
    // as hours:minutes, with the 31 seconds dropped.
    send.deferredTime = std::mktime(&local);
    send.emailOnError = true;
    send.confidential = true;
    // 2147483648 is one more than the largest signed 32-bit value, yet it appears in full and not
    // as a negative number.
    send.privateReference = 2147483648L;
    EXPECT_EQ(SendQuery(kScript, "S-42", send, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=SendSMS2&Version=1.0&SessionId=S-42"
              "&DestNum=%2B336123456789012&DestName=" +
                  std::string(49, 'n') + "%20&MsgContent=" + std::string(500, 't') +
                  "&MsgType=S&OptDeferred=1&OptDefDate=05%2F03%2F2027&OptDefTime=09%3A07"
                  "&OptEmailOnSuccess=0&OptEmailOnError=1&OptEmailAddress=&OptFlash=0"
                  "&OptConfidential=1&PrivateReference=2147483648&RandomArg=a1B2c3D4e");
}

TEST(Queries, ReadStatusAndAccountRequests) {
    // The message reference is written in decimal, with no escaping.
    EXPECT_EQ(ReadStatusQuery(kScript, "S-42", 1001, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=ReadStatus2&Version=1.0&SessionId=S-42"
              "&MsgRef=1001&RandomArg=a1B2c3D4e");

    NewAccount create;
    create.programVersion = 130;
    create.companyId = "ETUJFAOJBCL";
    create.companyPassword = "Kq4mR2x";
    create.userId = "rdupre";
    create.holder.firstName = "Ren\xE9";
    create.holder.lastName = "Dupr\xE9 Martin";
    create.holder.mobileNumber = "+33612345678";
    create.holder.email = "rene@example.fr";
    create.holder.countryPrefix = "33";
    create.holder.language = 12;
    create.referrerCode = "REF-1";
    create.promotionCode = "";
    // AcceptConditions=true comes after the promotion code even though no field of NewAccount sets
    // it. An empty promotion code still gives an empty PromoCode argument.
    EXPECT_EQ(CreateAccountQuery(kScript, create, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=CreateAccount&Version=1.0"
              "&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=rdupre"
              "&FirstName=Ren%E9&LastName=Dupr%E9%20Martin&MobileNumber=%2B33612345678"
              "&EmailAddress=rene%40example%2Efr&CountryPrefix=33&Language=12"
              "&Referrer=REF%2D1&PromoCode=&AcceptConditions=true&RandomArg=a1B2c3D4e");

    // Account information needs only the session id.
    EXPECT_EQ(GetAccountInfoQuery(kScript, "S-42", kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=GetAccountInfo&Version=1.0&SessionId=S-42"
              "&RandomArg=a1B2c3D4e");

    AccountChanges modify;
    modify.holder.firstName = "Ren\xE9";
    modify.holder.lastName = "Dupr\xE9";
    modify.holder.mobileNumber = "+32470123456";
    modify.holder.email = "r@e.be";
    modify.holder.countryPrefix = "+32";
    modify.holder.language = 9;
    // Changes carry the session id rather than the company and program identity. The "+" of
    // CountryPrefix is escaped, where "33" in the create query went through unchanged.
    EXPECT_EQ(ModifyAccountQuery(kScript, "S-42", modify, kRandom),
              "http://gw/cgi-bin/sendsms.cgi?command=ModifyAccount&Version=1.0&SessionId=S-42"
              "&FirstName=Ren%E9&LastName=Dupr%E9&MobileNumber=%2B32470123456"
              "&EmailAddress=r%40e%2Ebe&CountryPrefix=%2B32&Language=9&RandomArg=a1B2c3D4e");
}

TEST(Queries, DownloadAddresses) {
    // File numbers 0 to 6 each have a name under /download/, while 12 has none and appears as its
    // digits.
    EXPECT_EQ(DownloadUrl("http://gw", 0), "http://gw/download/masterfile.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 1), "http://gw/download/network.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 2), "http://gw/download/operators.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 3), "http://gw/download/banners.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 4), "http://gw/download/logos.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 5), "http://gw/download/rings.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 6), "http://gw/download/mbrands.sms");
    EXPECT_EQ(DownloadUrl("http://gw", 12), "http://gw/download/12.sms");
}

}  // namespace
