// Reading the service's answers: keywords, "/" fields, exact field counts and result codes.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>

#include "scripted_link.h"
#include "transport/line/line_commands.h"

using namespace ondapost::transport;

namespace {

// 21 fields: credits, two unused numbers, names in videotex form, e-mail, mobile, prefix,
// language, two account numbers, then ten unused fields.
constexpr const char* kIdentOk =
    "IDENTOK/150/0/0/DUPONT/H\031Bel\031Aene/h@d.fr/+33611223344/33/12/5/6"
    "/a/b/c/d/e/f/g/h/i/j";

TEST(Replies, IdentWithTwentyOneFieldsReadsTheAccountPastEchoAndServiceText) {
    ScriptedLink link(std::string("IDENT\t130\rBienvenue\r") + kIdentOk + "\r");
    IdentReply reply;
    ASSERT_EQ(LineIdent(link, {}, &reply), 1);
    EXPECT_EQ(reply.credits, 150);
    EXPECT_STREQ(reply.lastName, "DUPONT");
    EXPECT_STREQ(reply.firstName, "H\xE9l\xE8ne");
    EXPECT_STREQ(reply.email, "h@d.fr");
    EXPECT_STREQ(reply.mobileNumber, "+33611223344");
    EXPECT_STREQ(reply.countryPrefix, "33");
    EXPECT_EQ(reply.language, 12);
    EXPECT_EQ(reply.accountNumber1, 5);
    EXPECT_EQ(reply.accountNumber2, 6);
    EXPECT_TRUE(link.AllRead());
}

TEST(Replies, IdentFieldCountMustBeExact) {
    IdentReply reply;
    ScriptedLink twenty("IDENTOK/150/0/0/D/H/e/m/33/12/5/6/a/b/c/d/e/f/g/h/i\r");
    EXPECT_EQ(LineIdent(twenty, {}, &reply), 12);
    EXPECT_EQ(reply.credits, 0);
    ScriptedLink twentyTwo(std::string(kIdentOk) + "/k\r");
    EXPECT_EQ(LineIdent(twentyTwo, {}, &reply), 12);
    // Empty fields count: an account without names still has 21 fields.
    ScriptedLink emptyNames("IDENTOK/9/0/0///e/m/33/12/5/6//////////\r");
    ASSERT_EQ(LineIdent(emptyNames, {}, &reply), 1);
    EXPECT_EQ(reply.credits, 9);
    EXPECT_STREQ(reply.lastName, "");
}

TEST(Replies, IdentKeepsEveryTextInsideItsField) {
    const std::string longText(300, 'n');
    ScriptedLink link("IDENTOK/1/0/0/" + longText + "/" + longText + "/" + longText + "/" +
                      longText + "/" + longText + "/12/5/6/a/b/c/d/e/f/g/h/i/j\r");
    IdentReply reply;
    ASSERT_EQ(LineIdent(link, {}, &reply), 1);
    EXPECT_EQ(std::string(reply.lastName), std::string(20, 'n'));
    EXPECT_EQ(std::string(reply.firstName), std::string(20, 'n'));
    EXPECT_EQ(std::string(reply.email), std::string(50, 'n'));
    EXPECT_EQ(std::string(reply.mobileNumber), std::string(16, 'n'));
    EXPECT_EQ(std::string(reply.countryPrefix), std::string(4, 'n'));
}

// The answers every command but SEND and CREATE reads the same way.
struct Command {
    const char* name;
    const char* failure;
    std::function<int(TextLink&)> run;
};

const Command kCommands[] = {
    {"IDENT", "IDENTERR",
     [](TextLink& link) {
         IdentReply reply;
         return LineIdent(link, {}, &reply);
     }},
    {"INQUIRE", "INQUIREERR",
     [](TextLink& link) {
         InquireReply reply;
         return LineInquire(link, 5, &reply);
     }},
    {"GETFILE", "GETFILEERR",
     [](TextLink& link) {
         char buffer[32];
         std::size_t length = 0;
         return LineGetFile(link, 0, buffer, sizeof buffer, &length);
     }},
    {"MODACC", "MODACCERR", [](TextLink& link) { return LineModifyAccount(link, {}); }},
};

TEST(Replies, ErrorLinesAndMissingAnswersOfEveryCommand) {
    struct Case {
        std::string incoming;  // "%s" stands for the command's error keyword
        int result;
    };
    const Case cases[] = {
        {"%s/16\r", 16},
        {"%s/48\n", 48},
        {"echo\r%s/1007\r", 1007},
        {"%s\r", 12},      // no number
        {"%s/\r", 12},     // an empty number
        {"%s/abc\r", 12},  // not a number
        {"%s/1\r", 2},     // a refusal never reads as a success
        {"ERROR\r", 6},
        {"ERROR 17\r", 6},
        {"", 12},                 // no line at all
        {"\r", 12},               // an empty line
        {"echo\r\n%s/16\r", 12},  // CR LF: the LF reads as an empty line
        {"echo\rmore", 12},       // no line end before the link runs dry
    };
    for (const Command& command : kCommands) {
        for (const Case& test : cases) {
            std::string incoming = test.incoming;
            if (const std::size_t at = incoming.find("%s"); at != std::string::npos)
                incoming.replace(at, 2, command.failure);
            SCOPED_TRACE(std::string(command.name) + " reading \"" + incoming + "\"");
            ScriptedLink link(incoming);
            EXPECT_EQ(command.run(link), test.result);
        }
    }
}

TEST(Replies, LinesPassedOverAreBounded) {
    std::string chatter;
    for (int i = 0; i < 200; ++i)
        chatter += "service text\r";
    ScriptedLink patient(chatter + "MODACCOK\r");
    EXPECT_EQ(LineModifyAccount(patient, {}), 1);
    ScriptedLink endless(chatter + "more text\rMODACCOK\r");
    EXPECT_EQ(LineModifyAccount(endless, {}), 12);
}

TEST(Replies, SendAnswers) {
    struct Case {
        const char* incoming;
        int result;
        std::int32_t messageRef;
        std::int32_t state;
        std::int32_t errorCode;
    };
    const Case cases[] = {
        {"SENDOK/777/12\r", 1, 777, 12, 0},
        {"SENDOK/777/12/extra\r", 1, 777, 12, 0},
        {"SENDOK/777\r", 2, 0, 0, 0},    // without the state
        {"SENDOK/777/x\r", 2, 0, 0, 0},  // a state that is not a number
        {"SENDOK\r", 2, 0, 0, 0},
        {"SENDERR/36\r", 2, 0, 0, 36},
        {"SENDERR/1006\r", 2, 0, 0, 1006},
        {"SENDERR\r", 2, 0, 0, 2},  // the number cannot be read
        {"SENDERR/zz\r", 2, 0, 0, 2},
        {"ERROR\r", 6, 0, 0, 0},
        {"SENDOK/777/12\r\n", 1, 777, 12, 0},
        {"", 12, 0, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.incoming);
        ScriptedLink link(test.incoming);
        SendReply reply;
        EXPECT_EQ(LineSend(link, {.destination = "+33600000000", .text = "t"}, &reply, {}),
                  test.result);
        EXPECT_EQ(reply.messageRef, test.messageRef);
        EXPECT_EQ(reply.state, test.state);
        EXPECT_EQ(reply.errorCode, test.errorCode);
    }
}

TEST(Replies, InquireStateErrorAndFinalDate) {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 30;
    when.tm_isdst = -1;
    const std::time_t expected = std::mktime(&when);

    InquireReply reply;
    ScriptedLink delivered("INQUIREOK/x/1/0/20260307090530/a/b\r");
    ASSERT_EQ(LineInquire(delivered, 5, &reply), 1);
    EXPECT_EQ(reply.state, 1);
    EXPECT_EQ(reply.errorCode, 0);
    EXPECT_EQ(reply.finalDate, expected);

    ScriptedLink shortDate("INQUIREOK/x/13/54/2026030709/a/b\r");
    ASSERT_EQ(LineInquire(shortDate, 5, &reply), 1);
    EXPECT_EQ(reply.state, 13);
    EXPECT_EQ(reply.errorCode, 54);
    EXPECT_EQ(reply.finalDate, 0);

    ScriptedLink fiveFields("INQUIREOK/x/1/0/20260307090530/a\r");
    EXPECT_EQ(LineInquire(fiveFields, 5, &reply), 12);
}

TEST(Replies, CreateAnswersTurnBackslashesIntoSlashes) {
    LineCreateAccountReply reply;
    ScriptedLink created("CREATEOK/AbCdEfGhIjKL/x/Voir http:\\\\orvel.fr\\aide\r");
    ASSERT_EQ(LineCreateAccount(created, {}, &reply), 1);
    EXPECT_STREQ(reply.password, "AbCdEfGhIj");
    EXPECT_STREQ(reply.message, "Voir http://orvel.fr/aide");
    EXPECT_STREQ(reply.proposedUserId, "");

    ScriptedLink refused("CREATEERR/40/jdupont2/Choisissez\\un autre\r");
    EXPECT_EQ(LineCreateAccount(refused, {}, &reply), 40);
    EXPECT_STREQ(reply.password, "");
    EXPECT_STREQ(reply.proposedUserId, "jdupont2");
    EXPECT_STREQ(reply.message, "Choisissez/un autre");

    ScriptedLink longMessage("CREATEOK/pw/x/" + std::string(200, '\\') + "\r");
    ASSERT_EQ(LineCreateAccount(longMessage, {}, &reply), 1);
    EXPECT_EQ(std::string(reply.message), std::string(80, '/'));

    for (const char* incoming : {"CREATEOK/pw/x\r", "CREATEERR/40\r", "CREATEERR/x/id/text\r"}) {
        SCOPED_TRACE(incoming);
        ScriptedLink link(incoming);
        EXPECT_EQ(LineCreateAccount(link, {}, &reply), 12);
    }
    ScriptedLink error("ERROR\r");
    EXPECT_EQ(LineCreateAccount(error, {}, &reply), 6);
}

}  // namespace
