// The gateway client against the local gateway's web side when it misbehaves: an HTTP error,
// a document that is not an answer, an answer without its result, a result of the gateway's.
#include <gtest/gtest.h>

#include "gateway-sim/web/local_web_gateway.h"
#include "test_web_server.h"
#include "transport/gateway/gateway_client.h"

using namespace ondapost::transport;

namespace {

class ClientOnAFaultyWebSide : public ::testing::Test {
  protected:
    // Each test starts with the gateway running, the client's web sites pointed at its web side,
    // and a connection asked for with proxy set. The useHttp check confirms the client went over
    // HTTP before any fault is injected.
    void SetUp() override {
        ASSERT_TRUE(gateway_.Start());
        PointWebSitesAt(gateway_.web().root());
        bool proxy = true;
        ASSERT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.tcp().port(), &proxy), 1);
        ASSERT_TRUE(client_.useHttp());
        identity_.userId = "demo";
        identity_.userPassword = "demo";
    }

    gateway_sim::LocalWebGateway gateway_;
    GatewayClient client_;
    AccountIdentity identity_;
};

TEST_F(ClientOnAFaultyWebSide, ABrokenAnswerIsNoAnswer) {
    namespace command = gateway_sim::web_command;
    // An HTTP error, a malformed document and an answer without its result all come back as 10,
    // and none of them leaves the client logged in.
    gateway_.web().AnswerHttpStatus(command::kLogin, 500);
    EXPECT_EQ(client_.Login(identity_, nullptr), 10);
    gateway_.web().AnswerMalformedXml(command::kLogin);
    EXPECT_EQ(client_.Login(identity_, nullptr), 10);
    gateway_.web().OmitResult(command::kLogin);
    EXPECT_EQ(client_.Login(identity_, nullptr), 10);
    EXPECT_FALSE(client_.loggedIn());

    // A result the gateway sends is passed through as it is, here 38, and still does not log the
    // client in.
    gateway_.web().ForceResult(command::kLogin, 38);
    EXPECT_EQ(client_.Login(identity_, nullptr), 38);
    EXPECT_FALSE(client_.loggedIn());

    int credits = 0;
    // With no fault left the login succeeds and reports the simulator's 100 credits.
    ASSERT_EQ(client_.Login(identity_, &credits), 1);
    EXPECT_EQ(credits, 100);
    gateway_.web().OmitResult(command::kLogout);
    EXPECT_EQ(client_.Logout(), 10);
    EXPECT_FALSE(client_.loggedIn()) << "logged out whatever the answer";
}

TEST_F(ClientOnAFaultyWebSide, ADownloadThatFailsKeepsNothing) {
    // Length starts at 7 and the buffer at "old", so a 503 that left either output as it was would
    // show.
    gateway_.web().AnswerHttpStatus(gateway_sim::kDownloadTarget, 503);
    char buffer[64] = "old";
    std::size_t length = 7;
    EXPECT_EQ(client_.GetFile(1, buffer, sizeof buffer, &length), 2);
    EXPECT_EQ(length, 0u);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ClientOnAFaultyWebSide, AProbeAnsweredOtherwiseMeansTheScriptIsNotThere) {
    // The probe is answered 1 instead of 6: ConnectInternet still succeeds with 1 but clears
    // proxy, so the client fell back to TCP.
    ASSERT_EQ(client_.Disconnect(), 1);
    gateway_.web().ForceResult(gateway_sim::web_command::kProbe, 1);
    bool proxy = true;
    EXPECT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.tcp().port(), &proxy), 1);
    EXPECT_FALSE(proxy) << "fell back to TCP";
}

}  // namespace
