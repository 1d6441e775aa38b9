// The web side's misbehaviours, each observed as the client would meet it.
#include <gtest/gtest.h>

#include "data/xml/xml_tree.h"
#include "web_fixture.h"

namespace gateway_sim::testing {
namespace {

// The standard demo login, used to trigger login faults and to check that they have gone.
constexpr const char* kDemoLogin =
    "command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
    "&UserId=demo&UserPwd=demo&RandomArg=a";

using WebFaultsTest = WebGatewayTest;

TEST_F(WebFaultsTest, HttpStatusForOneCommandOnce) {
    web().AnswerHttpStatus(web_command::kLogin, 500);
    // A fault set for one command leaves the others alone.
    EXPECT_EQ(Script("RandomArg=a").Element("SMSRESULT"), "6");  // another command: untouched
    const WebReply failed = Script(kDemoLogin);
    EXPECT_EQ(failed.status, 500);
    // A 500 answer carries no SMSRESULT the reader can find.
    EXPECT_FALSE(failed.Element("SMSRESULT").has_value());
    // No session exists, so the fault replaced the request instead of following it.
    EXPECT_EQ(web().sessions().size(), 0u);  // the request was not run
    // The status fault is used up by one request; the next login answers normally.
    const WebReply next = Script(kDemoLogin);
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(next.Element("SMSRESULT"), "1");
}

TEST_F(WebFaultsTest, ForcedResultUntilCleared) {
    web().ForceResult(kAnyWebTarget, 38, kUntilClearedWeb);
    for (int i = 0; i < 2; ++i) {
        const WebReply reply = Script(kDemoLogin);
        // The forced answer holds only SMSRESULT 38, with no session or credits, and it stays
        // until cleared.
        EXPECT_EQ(reply.body,
                  "<HTML>\r\n<BODY>\r\n<SMSRESULT>38</SMSRESULT>\r\n</BODY>\r\n</HTML>\r\n");
    }
    EXPECT_EQ(Script("RandomArg=a").Element("SMSRESULT"), "38");  // the probe too
    // The forced result stood in for the requests, so none of the logins made a session.
    EXPECT_EQ(web().sessions().size(), 0u);
    web().ClearFaults();
    EXPECT_EQ(Script(kDemoLogin).Element("SMSRESULT"), "1");
}

TEST_F(WebFaultsTest, MalformedAnswerAfterTheRequestRan) {
    const std::string session_id = WebLogin("demo", "demo");
    web().AnswerMalformedXml(web_command::kSend);
    const WebReply reply =
        Script("command=SendSMS2&Version=1.0&SessionId=" + session_id +
               "&DestNum=0611223344&DestName=&MsgContent=x&MsgType=S&OptDeferred=0&OptDefDate="
               "&OptDefTime=&OptEmailOnSuccess=0&OptEmailOnError=0&OptEmailAddress=&OptFlash=0"
               "&OptConfidential=0&PrivateReference=0&RandomArg=a");
    EXPECT_EQ(reply.status, 200);
    // The body is cut off mid-tag, so the reader finds no SMSRESULT even though the status is 200.
    EXPECT_EQ(reply.body, "<HTML>\r\n<BODY>\r\n<SMSRES");
    EXPECT_FALSE(reply.Element("SMSRESULT").has_value());
    EXPECT_TRUE(state().FindMessage(1001).has_value());  // the message went out all the same
}

TEST_F(WebFaultsTest, AnswerWithoutResultKeepsTheOtherElements) {
    web().OmitResult(web_command::kLogin);
    const WebReply reply = Script(kDemoLogin);
    EXPECT_FALSE(reply.Element("SMSRESULT").has_value());
    // Only SMSRESULT is dropped; the session and credits are still there.
    EXPECT_EQ(reply.Element("SESSIONID").value_or("").size(), 16u);
    EXPECT_EQ(reply.Element("CREDITS"), "100");
}

TEST_F(WebFaultsTest, TheFirstKindWinsAndOnlyItIsCounted) {
    web().OmitResult(web_command::kLogin);
    web().AnswerHttpStatus(web_command::kLogin, 503);
    // With an omission and a status both set for Login, the HTTP status is applied first even
    // though it was set second.
    EXPECT_EQ(Script(kDemoLogin).status, 503);
    const WebReply second = Script(kDemoLogin);
    EXPECT_EQ(second.status, 200);
    // The omission was not used up by the first request, so it applies to the second.
    EXPECT_FALSE(second.Element("SMSRESULT").has_value());
    EXPECT_EQ(Script(kDemoLogin).Element("SMSRESULT"), "1");
}

TEST_F(WebFaultsTest, DownloadFailsWithAnHttpStatus) {
    web().ForceResult(kDownloadTarget, 38);  // means nothing to a download: ignored
    web().AnswerHttpStatus(kDownloadTarget, 500);
    EXPECT_EQ(Get("/download/network.sms").status, 500);
    // The download fault is used up by one request, like a command fault.
    EXPECT_EQ(Get("/download/network.sms").status, 200);

    // A fault for one download waits for that file alone.
    web().AnswerHttpStatus("/download/Banners.sms", 503);
    EXPECT_EQ(Get("/download/network.sms").status, 200);
    // The fault was set for Banners.sms and fires on banners.sms, so download paths are matched
    // without regard to case.
    EXPECT_EQ(Get("/download/banners.sms").status, 503);
    EXPECT_EQ(Get("/download/banners.sms").status, 200);
}

}  // namespace
}  // namespace gateway_sim::testing
