// The command lines as the service reads them, written out by hand: TAB-separated fields
// followed by "A\r".
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "scripted_link.h"
#include "transport/line/line_commands.h"
#include "transport/line/line_dates.h"

using namespace ondapost::platform;
using namespace ondapost::transport;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// The month is passed 1-based and stored 0-based. tm_isdst -1 leaves daylight saving time to
// mktime, so the result matches a local date read back by LineDateTime.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

TEST(CommandLines, IdentIsWrittenWhole) {
    ScriptedLink link;
    IdentReply reply;
    LineIdent(link,
              {.programVersion = 130,
               .masterFileVersion = 7,
               .companyId = "ETUJFAOJBCL",
               .companyPassword = "Kq4mR2x",
               .userId = "jdupont",
               .userPassword = "s3cret"},
              &reply);
    // Fields in order: program version, master file version, company id and password, user id and
    // password. The whole line is a single write ending in "A\r".
    EXPECT_EQ(link.Writes(),
              (Writes{{"IDENT\t130\t7\tETUJFAOJBCL\tKq4mR2x\tjdupont\ts3cret", "A\r"}}));
}

TEST(CommandLines, InquireAndGetFile) {
    ScriptedLink inquire;
    InquireReply status;
    // 4000000000 is above the signed 32-bit range and is still written as its plain unsigned
    // digits.
    LineInquire(inquire, 4000000000u, &status);
    EXPECT_EQ(inquire.Writes(), (Writes{{"INQUIRE\t4000000000", "A\r"}}));

    ScriptedLink getFile;
    char buffer[64];
    std::size_t length = 0;
    // With nothing scripted to read, only the GETFILE line that was written is checked.
    LineGetFile(getFile, 300, buffer, sizeof buffer, &length);
    EXPECT_EQ(getFile.Writes(), (Writes{{"GETFILE\t300", "A\r"}}));
}

TEST(CommandLines, ModifyAccountGluesTheFirstFurtherTextToTheSecondOption) {
    ModifyAccountRequest request{.lastName = "Dupont",
                                 .firstName = "H\xE9l\xE8ne",
                                 .userPassword = "pw",
                                 .email = "h@d.fr",
                                 .mobileNumber = "+33611223344",
                                 .countryPrefix = "33",
                                 .language = 12,
                                 .accountOption1 = 3,
                                 .accountOption2 = 0};
    ScriptedLink link;
    LineModifyAccount(link, request);
    // After the second option: the nine empty texts (the first glued on) and the number 0.
    EXPECT_EQ(link.Written(),
              "MODACC\tDupont\tH\031Bel\031Aene\tpw\th@d.fr\t+33611223344\t33\t12\t3\t0"
              "\t\t\t\t\t\t\t\t"
              "\t0A\r");

    request.extraTexts = {"X", "Y", "", "", "", "", "", "", "Z"};
    request.extraNumber = -4;
    ScriptedLink extras;
    LineModifyAccount(extras, request);
    // "X" sticks to the second option as "0X", the other texts each follow a TAB, and -4 ends the
    // fields with "A\r" straight after it.
    EXPECT_EQ(extras.Written(),
              "MODACC\tDupont\tH\031Bel\031Aene\tpw\th@d.fr\t+33611223344\t33\t12\t3\t0X"
              "\tY\t\t\t\t\t\t\tZ\t-4A\r");
}

TEST(CommandLines, CreateAccount) {
    ScriptedLink link;
    LineCreateAccountReply reply;
    LineCreateAccount(link,
                      {.programVersion = 130,
                       .masterFileVersion = 7,
                       .lastName = "Dupont",
                       .firstName = "Zo\xE9",
                       .userId = "zoe",
                       .email = "z@d.fr",
                       .mobileNumber = "+33699887766",
                       .countryPrefix = "33",
                       .language = 12,
                       .companyId = "ETUJFAOJBCL",
                       .referrerCode = "REF1"},
                      &reply);
    // Two numbers 0, nine empty texts, the number 0, company, referrer, empty promotion code.
    EXPECT_EQ(link.Writes(),
              (Writes{{"CREATE\t130\t7\tDupont\tZo\031Be\tzoe\tz@d.fr\t+33699887766\t33\t12"
                       "\t0\t0"
                       "\t\t\t\t\t\t\t\t\t"
                       "\t0\tETUJFAOJBCL\tREF1\t",
                       "A\r"}}));
}

TEST(CommandLines, NamesKeepTwentyOctetsOfTheirVideotexForm) {
    ScriptedLink link;
    // The 19 letters take 19 octets, and the three octets of the final "é" would make 22, so the
    // letter is dropped whole and not split. "Z\031Be" takes 4 octets.
    LineModifyAccount(link, {.lastName = "abcdefghijklmnopqrs\xE9", .firstName = "Z\xE9"});
    // The 19 letters fit; the three octets of the final "é" would not.
    EXPECT_TRUE(link.Written().starts_with("MODACC\tabcdefghijklmnopqrs\tZ\031Be\t"));
}

TEST(CommandLines, SendOfExactly50CharactersGoesWhole) {
    // 21 octets of reference and number, then 16 of text, where CR and LF each became a space,
    // then 13 for the empty deferred field, options 16, the e-mail and the type letter S.
    const std::string line = "SEND\t42\t+33612345678\tCaf\031Be \031Aa 8h  O\t\t16\ta@b.fr\tS";
    ASSERT_EQ(line.size(), 50u);
    ScriptedLink link;
    std::vector<std::uint32_t> notices;
    SendReply reply;
    LineSend(link,
             {.messageType = 2,
              .privateReference = 42,
              .destination = "+33612345678",
              .text = "Caf\xE9 \xE0 8h\r\nO",
              .noticeOnSuccess = true,
              .noticeEmail = "a@b.fr"},
             &reply, [&](std::uint32_t notice, std::string_view) { notices.push_back(notice); });
    EXPECT_EQ(link.Writes(), (Writes{{line, "A\r"}}));
    EXPECT_EQ(notices, (std::vector<std::uint32_t>{0x80000001u}));
}

TEST(CommandLines, SendDeferredFaxWithEveryOption) {
    ScriptedLink link;
    SendReply reply;
    LineSend(link,
             {.messageType = 12,
              .privateReference = -7,
              .destination = "+3312",
              .text = "t",
              .deferred = true,
              .deferredTime = LocalTime(2026, 3, 7, 9, 5, 30),
              .flash = true,
              .noticeOnError = true,
              .noticeOnSuccess = true,
              .confidential = true},
             &reply, {});
    // The deferred time is written as 14 digits, the four options together give 121, and message
    // type 12 gives the letter F.
    EXPECT_EQ(link.Written(), "SEND\t-7\t+3312\tt\t20260307090530\t121\t\tFA\r");
}

TEST(CommandLines, SendOf120CharactersGoesInPiecesOf50WithNumberedNotices) {
    // "SEND\t1\t+33600000000\t" (20) + 94 characters of text + "\t\t0\t\tS" (6) = 120.
    const std::string line = "SEND\t1\t+33600000000\t" + std::string(94, 'x') + "\t\t0\t\tS";
    ASSERT_EQ(line.size(), 120u);
    // One line of service text before the answer moves the notices on once more.
    ScriptedLink link("service text\rSENDOK/99/12\r");
    std::vector<std::uint32_t> notices;
    SendReply reply;
    const int result = LineSend(
        link, {.privateReference = 1, .destination = "+33600000000", .text = std::string(94, 'x')},
        &reply, [&](std::uint32_t notice, std::string_view) { notices.push_back(notice); });
    // With the answer SENDOK/99/12 after the service text, LineSend gives 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(
        link.Writes(),
        (Writes{{line.substr(0, 50), ""}, {line.substr(50, 50), ""}, {line.substr(100), "A\r"}}));
    EXPECT_EQ(notices,
              (std::vector<std::uint32_t>{0x80000001u, 0x80000001u, 0x80000002u, 0x80000003u}));
}

TEST(CommandLines, FailedWriteGives22) {
    ScriptedLink ident("IDENTOK/1\r");
    // The very first write fails, so IDENT gives 22 even though an IDENTOK answer waits on the
    // link.
    ident.FailWritesFrom(0);
    IdentReply reply;
    EXPECT_EQ(LineIdent(ident, {}, &reply), 22);

    ScriptedLink send("SENDOK/1/12\r");
    // The first 50-octet piece goes through, as the single recorded write shows, and the second
    // fails, which ends the send with 22.
    send.FailWritesFrom(1);
    std::vector<std::uint32_t> notices;
    SendReply sent;
    EXPECT_EQ(LineSend(send, {.destination = "+33600000000", .text = std::string(94, 'x')}, &sent,
                       [&](std::uint32_t notice, std::string_view) { notices.push_back(notice); }),
              22);
    EXPECT_EQ(send.Writes().size(), 1u);
    EXPECT_EQ(notices, (std::vector<std::uint32_t>{0x80000001u, 0x80000001u}));
}

TEST(CommandLines, RefusedBeforeAnythingIsWritten) {
    std::vector<std::uint32_t> notices;
    const ProgressSink sink = [&](std::uint32_t notice, std::string_view) {
        notices.push_back(notice);
    };
    SendReply sent;
    ScriptedLink unknownType;
    // An unknown message type 3 and a 3000-character text each give 6, before any write or notice.
    EXPECT_EQ(LineSend(unknownType, {.messageType = 3, .text = "t"}, &sent, sink), 6);
    ScriptedLink tooLong;
    EXPECT_EQ(LineSend(tooLong, {.text = std::string(3000, 'x')}, &sent, sink), 6);
    EXPECT_TRUE(unknownType.Writes().empty());
    EXPECT_TRUE(tooLong.Writes().empty());
    EXPECT_TRUE(notices.empty());

    // A TAB, CR or LF in a field would shift the service's fields or end the line early.
    IdentReply reply;
    for (const char* password : {"a\tb", "a\rb", "a\nb"}) {
        ScriptedLink link;
        // A password containing any one of the three characters is refused with 6, and nothing is
        // written.
        EXPECT_EQ(LineIdent(link, {.userPassword = password}, &reply), 6);
        EXPECT_TRUE(link.Writes().empty());
    }
    ScriptedLink email;
    // The same refusal applies to a CR in MODACC's e-mail field.
    EXPECT_EQ(LineModifyAccount(email, {.email = "a@b.fr\r"}), 6);
    EXPECT_TRUE(email.Writes().empty());
}

TEST(LineDates, WrittenFromAFixedTime) {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    char text[kLineDateSize];
    // tm_year 126 is 2026, written year, month, day, hour, minute and second with no separators:
    // 14 digits.
    ASSERT_TRUE(FormatLineDate(when, text));
    EXPECT_STREQ(text, "20260102030405");

    when.tm_year = 10000;
    // tm_year 10000 is year 11900, five digits that do not fit, so the call fails and leaves the
    // text empty.
    EXPECT_FALSE(FormatLineDate(when, text));
    EXPECT_STREQ(text, "");
}

TEST(LineDates, ReadBackFromDigits) {
    std::tm when{};
    // Only the first 14 characters are read, so the trailing "xyz" is ignored.
    ASSERT_TRUE(ParseLineDate("20261231235958xyz", &when));
    EXPECT_EQ(when.tm_year, 126);
    EXPECT_EQ(when.tm_mon, 11);
    EXPECT_EQ(when.tm_mday, 31);
    EXPECT_EQ(when.tm_hour, 23);
    EXPECT_EQ(when.tm_min, 59);
    EXPECT_EQ(when.tm_sec, 58);
    // 13 digits, or a non-digit among the first 14, are refused.
    EXPECT_FALSE(ParseLineDate("2026123123595", &when));
    EXPECT_FALSE(ParseLineDate("2026-231235958", &when));
    EXPECT_EQ(LineDateTime("20260307090530"), LocalTime(2026, 3, 7, 9, 5, 30));
    // An empty date gives time 0.
    EXPECT_EQ(LineDateTime(""), 0);
}

}  // namespace
