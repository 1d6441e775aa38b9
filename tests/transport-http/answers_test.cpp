// Reading the command script's answers, on hand-written documents.
#include "transport/http/answers.h"

#include <gtest/gtest.h>

#include <string>

using namespace ondapost::transport;

namespace {

// Wraps the elements in the HTML page the script answers with, so each case writes only the
// elements it is about.
std::string Body(const std::string& elements) {
    return "<HTML><HEAD><TITLE>sendsms</TITLE></HEAD>\n<BODY>\n" + elements + "\n</BODY></HTML>";
}

// Only a result of 6 makes a probe answer 1. Any other result, a missing result element, an empty
// or foreign page and raw bytes all give 10.
TEST(ProbeAnswer, OnlySix) {
    EXPECT_EQ(ReadProbeAnswer(Body("<SMSRESULT>6</SMSRESULT>").c_str()), 1);
    EXPECT_EQ(ReadProbeAnswer(Body("<SMSRESULT>1</SMSRESULT>").c_str()), 10);
    EXPECT_EQ(ReadProbeAnswer(Body("<OTHER>6</OTHER>").c_str()), 10);
    EXPECT_EQ(ReadProbeAnswer(""), 10);
    EXPECT_EQ(ReadProbeAnswer("<html><body>It works!</body></html>"), 10);
    EXPECT_EQ(ReadProbeAnswer("\x01\xFF<<<>>/"), 10);
}

// ReadLoginAnswer returns the document's result as is (3 here) and fills the session and credits
// alongside it.
TEST(LoginAnswer, SessionAndCredits) {
    LoginAnswer answer;
    EXPECT_EQ(ReadLoginAnswer(Body("<SMSRESULT>3</SMSRESULT><SESSIONID>AB12cd</SESSIONID>"
                                   "<CREDITS>57</CREDITS>")
                                  .c_str(),
                              &answer),
              3);
    EXPECT_STREQ(answer.sessionId, "AB12cd");
    EXPECT_EQ(answer.credits, 57);

    LoginAnswer noCredits;
    EXPECT_EQ(ReadLoginAnswer(Body("<SMSRESULT>1</SMSRESULT><SESSIONID>X</SESSIONID>").c_str(),
                              &noCredits),
              1);
    // Credits absent from the answer read as 0.
    EXPECT_EQ(noCredits.credits, 0);

    // One object is reused across four calls. Result 1 without a session comes back as 2, results
    // 16 and 2008 are returned unchanged, and a document with no result gives 10. Through all of
    // them the session identifier stays empty.
    LoginAnswer untouched;
    EXPECT_EQ(
        ReadLoginAnswer(Body("<SMSRESULT>1</SMSRESULT><CREDITS>5</CREDITS>").c_str(), &untouched),
        2);
    EXPECT_EQ(ReadLoginAnswer(Body("<SMSRESULT>16</SMSRESULT>").c_str(), &untouched), 16);
    EXPECT_EQ(ReadLoginAnswer(Body("<SMSRESULT>2008</SMSRESULT>").c_str(), &untouched), 2008);
    EXPECT_EQ(ReadLoginAnswer("not an answer", &untouched), 10);
    EXPECT_STREQ(untouched.sessionId, "");

    // A session identifier longer than the room kept is cut, never overflowing.
    LoginAnswer longId;
    // With 300 characters sent, the kept text is kSessionIdSize - 1 characters long.
    const std::string id(300, 'S');
    EXPECT_EQ(
        ReadLoginAnswer(Body("<SMSRESULT>1</SMSRESULT><SESSIONID>" + id + "</SESSIONID>").c_str(),
                        &longId),
        1);
    EXPECT_EQ(std::string(longId.sessionId), std::string(kSessionIdSize - 1, 'S'));
}

TEST(SendAnswer, ValuesWheneverThereIsAResult) {
    SendAnswer sent;
    EXPECT_EQ(ReadSendAnswer(Body("<SMSRESULT>1</SMSRESULT><MSGREF>1001</MSGREF>"
                                  "<MSGSTATE>12</MSGSTATE><MSGERROR>0</MSGERROR>"
                                  "<MSGCOST>2</MSGCOST>")
                                 .c_str(),
                             &sent),
              1);
    EXPECT_EQ(sent.reference, 1001);
    EXPECT_EQ(sent.state, 12);
    EXPECT_EQ(sent.errorCode, 0);
    EXPECT_EQ(sent.cost, 2);

    // The reference only comes with success; state, error and cost with any result.
    SendAnswer refused;
    EXPECT_EQ(ReadSendAnswer(Body("<SMSRESULT>1000</SMSRESULT><MSGREF>7</MSGREF>"
                                  "<MSGSTATE>2</MSGSTATE><MSGERROR>51</MSGERROR>")
                                 .c_str(),
                             &refused),
              1000);
    EXPECT_EQ(refused.reference, 0);
    EXPECT_EQ(refused.state, 2);
    EXPECT_EQ(refused.errorCode, 51);

    // Numbers past the int range are clamped rather than wrapped.
    SendAnswer huge;
    // 99999999999 exceeds 2^31 - 1, so the reference reads as 2147483647 rather than a wrapped
    // value.
    EXPECT_EQ(
        ReadSendAnswer(Body("<SMSRESULT>1</SMSRESULT><MSGREF>99999999999</MSGREF>").c_str(), &huge),
        1);
    EXPECT_EQ(huge.reference, 2147483647);

    SendAnswer none;
    // The preset state shows the reader writes nothing when the result is missing: the answer
    // gives 10 and state keeps 99.
    none.state = 99;
    EXPECT_EQ(ReadSendAnswer(Body("<MSGSTATE>1</MSGSTATE>").c_str(), &none), 10);
    EXPECT_EQ(none.state, 99);
}

// Builds the epoch time of a local calendar minute. tm_isdst = -1 lets mktime decide whether
// daylight saving applies, so the expected value follows local time whatever the season.
std::time_t Local(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The final date is read from the form "dd/mm/yyyy - hh:mm", and 24/12/2026 - 18:05 must equal the
// local time Local builds.
TEST(StatusAnswer, FinalDateOnlyWhenWhole) {
    StatusAnswer answer;
    EXPECT_EQ(ReadStatusAnswer(Body("<SMSRESULT>1</SMSRESULT><MSGSTATE>1</MSGSTATE>"
                                    "<MSGERROR>0</MSGERROR>"
                                    "<MSGFINALDATE>24/12/2026 - 18:05</MSGFINALDATE>")
                                   .c_str(),
                               &answer),
              1);
    EXPECT_EQ(answer.state, 1);
    EXPECT_EQ(answer.finalDate, Local(2026, 12, 24, 18, 5));

    // These dates lack the time or the minutes, are empty, carry month 13 or are not dates at all.
    // Each leaves finalDate 0, while state and error are still read.
    const char* withoutAWholeDate[] = {"24/12/2026", "24/12/2026 - 18", "", "31/13/2026 - 10:00",
                                       "xx"};
    for (const char* date : withoutAWholeDate) {
        StatusAnswer partial;
        EXPECT_EQ(ReadStatusAnswer(Body(std::string("<SMSRESULT>1</SMSRESULT><MSGSTATE>2"
                                                    "</MSGSTATE><MSGERROR>51</MSGERROR>"
                                                    "<MSGFINALDATE>") +
                                        date + "</MSGFINALDATE>")
                                       .c_str(),
                                   &partial),
                  1);
        EXPECT_EQ(partial.state, 2);
        EXPECT_EQ(partial.errorCode, 51);
        EXPECT_EQ(partial.finalDate, 0) << date;
    }

    // Unlike the send answer, a result other than 1 leaves the state unread: the document says 1,
    // yet 0 is expected.
    StatusAnswer refused;
    EXPECT_EQ(
        ReadStatusAnswer(Body("<SMSRESULT>18</SMSRESULT><MSGSTATE>1</MSGSTATE>").c_str(), &refused),
        18);
    EXPECT_EQ(refused.state, 0);
}

TEST(AccountAnswers, CreateAndInformation) {
    // The proposed identifier is kept only with result 40, and the 23 characters sent are cut to
    // the 20 shown. With result 1 the buffer stays empty.
    char proposed[kProposedUserIdSize] = "";
    EXPECT_EQ(
        ReadCreateAccountAnswer(Body("<SMSRESULT>40</SMSRESULT>"
                                     "<PROPOSEDUSERID>dupont12345678901234567</PROPOSEDUSERID>")
                                    .c_str(),
                                proposed),
        40);
    EXPECT_STREQ(proposed, "dupont12345678901234");
    char untouched[kProposedUserIdSize] = "";
    EXPECT_EQ(
        ReadCreateAccountAnswer(
            Body("<SMSRESULT>1</SMSRESULT><PROPOSEDUSERID>x</PROPOSEDUSERID>").c_str(), untouched),
        1);
    EXPECT_STREQ(untouched, "");

    AccountDetails details;
    // Preset to 5 to show that a field absent from the answer is reset to 0 rather than kept.
    details.accountOption1 = 5;
    // The names carry the octet \xE9 and must come back unchanged.
    EXPECT_EQ(ReadAccountInfoAnswer(Body("<SMSRESULT>1</SMSRESULT><CLIENTNAME>Dupr\xE9</CLIENTNAME>"
                                         "<CLIENTSURNAME>Ren\xE9</CLIENTSURNAME>"
                                         "<CLIENTMOBILENUMBER>+33612345678</CLIENTMOBILENUMBER>"
                                         "<CLIENTEMAILADDRESS>r@e.fr</CLIENTEMAILADDRESS>"
                                         "<CLIENTCOUNTRYPREFIX>+33</CLIENTCOUNTRYPREFIX>"
                                         "<LANGUAGE>12</LANGUAGE>")
                                        .c_str(),
                                    &details),
              1);
    EXPECT_STREQ(details.lastName, "Dupr\xE9");
    EXPECT_STREQ(details.firstName, "Ren\xE9");
    EXPECT_STREQ(details.mobileNumber, "+33612345678");
    EXPECT_STREQ(details.email, "r@e.fr");
    EXPECT_STREQ(details.countryPrefix, "+33");
    EXPECT_EQ(details.language, 12);
    EXPECT_EQ(details.accountOption1, 0);

    // A refused request (44) fills no detail, even when the document holds one.
    AccountDetails refused;
    EXPECT_EQ(ReadAccountInfoAnswer(
                  Body("<SMSRESULT>44</SMSRESULT><CLIENTNAME>X</CLIENTNAME>").c_str(), &refused),
              44);
    EXPECT_STREQ(refused.lastName, "");
    EXPECT_EQ(ReadResultAnswer(Body("<SMSRESULT>1</SMSRESULT>").c_str()), 1);
    // An empty result element reads as 0, while a document without any result reads as 10.
    EXPECT_EQ(ReadResultAnswer(Body("<SMSRESULT></SMSRESULT>").c_str()), 0);
    EXPECT_EQ(ReadResultAnswer(""), 10);
}

}  // namespace
