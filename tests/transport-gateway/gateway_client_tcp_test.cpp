// The gateway client over TCP against the local gateway: vostel's exports and the program's
// own account requests on the same connection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gateway-sim/tcp/local_gateway.h"
#include "transport/gateway/gateway_client.h"
#include "vostel.h"

using namespace ondapost::transport;

namespace {

// Each test starts its own local gateway and connects with proxy false, so TCP is tried first;
// useHttp() confirms TCP was kept.
class TcpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gateway_.Start());
        bool proxy = false;
        ASSERT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.port(), &proxy), 1);
        ASSERT_FALSE(client_.useHttp());
    }

    static AccountIdentity Demo() {
        AccountIdentity identity;
        identity.userId = "demo";
        identity.userPassword = "demo";
        return identity;
    }

    gateway_sim::LocalGateway gateway_;
    GatewayClient client_;
};

TEST_F(TcpClientTest, ASendWithoutCreditsFailsForGood) {
    // The demo account starts with no credits, so the login reports 0 and the send below is
    // refused.
    ASSERT_TRUE(gateway_.state().SetCredits("demo", 0));
    int credits = -1;
    AccountDetails details;
    // "stale" shows that a TCP login clears the details it cannot fill.
    std::strcpy(details.email, "stale");
    // Over TCP a successful login gives 1, where HTTP gives 3.
    ASSERT_EQ(client_.Login(Demo(), &credits, &details), 1);
    EXPECT_EQ(credits, 0);
    EXPECT_STREQ(details.email, "") << "a TCP login gives no details";

    SendOutcome outcome;
    EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .destinationName = "Ami",
                            .originatorNumber = "+33612345678",
                            .text = "Bonjour",
                            .privateReference = 5},
                           nullptr, &outcome),
              1006);
    EXPECT_EQ(outcome.errorCode, 1006);
    EXPECT_EQ(outcome.state, 2);
    EXPECT_EQ(outcome.reference, 0);
}

TEST_F(TcpClientTest, SendCarriesTheOptions) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 1);
    SendOptions options;
    // flash sets delivery_target 1 and emailOnFailure sets notice_mode 1, as the gateway's record
    // shows below.
    options.flash = true;
    options.emailOnFailure = true;
    options.deferred = true;
    // One hour ahead, so the gateway keeps the message deferred instead of sending it.
    options.deferredTime = std::time(nullptr) + 3600;
    SendOutcome outcome;
    ASSERT_EQ(client_.Send({.messageType = kMessageTypeSms,
                            .destinationNumber = "+33611223344",
                            .destinationName = "Ami",
                            .originatorNumber = "+33612345678",
                            .options = options,
                            .noticeEmail = "me@example.fr",
                            .text = "Flash",
                            .privateReference = 77},
                           nullptr, &outcome),
              1);
    EXPECT_EQ(outcome.state, 12);
    const auto message = gateway_.state().FindMessage(static_cast<uint32_t>(outcome.reference));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->request.text, "Flash");
    EXPECT_EQ(message->request.delivery_target, 1) << "flash: shown on the display";
    EXPECT_EQ(message->request.notice_mode, 1) << "e-mail on error only";
    EXPECT_EQ(message->request.notice_email, "me@example.fr");
    // The long private reference arrives as its decimal text.
    EXPECT_EQ(message->request.private_reference, "77");
    EXPECT_EQ(message->request.destination_name, "Ami");
    ASSERT_TRUE(message->request.deferred.has_value());
    // Both times are divided down to whole minutes, so only the minute has to match.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*message->request.deferred) / 60,
              options.deferredTime / 60);
}

TEST_F(TcpClientTest, ModifyKeepsTheRestOfTheRecord) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 1);
    const auto before = gateway_.state().FindAccount("demo");
    ASSERT_TRUE(before.has_value());
    AccountChanges changes;
    changes.identity = Demo();
    changes.holder.lastName = "Lef\xE8vre";
    changes.holder.firstName = "Z\xE9lie";
    changes.holder.mobileNumber = "+33699887766";
    changes.holder.email = "zelie@example.fr";
    changes.holder.countryPrefix = "33";
    changes.holder.language = 9;
    // Only holder fields change. Credits are compared below to show the rest of the record
    // survives.
    EXPECT_EQ(client_.ModifyAccount(changes), 1);
    const auto after = gateway_.state().FindAccount("demo");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->details.last_name, "Lef\xE8vre");
    EXPECT_EQ(after->details.first_name, "Z\xE9lie");
    EXPECT_EQ(after->details.mobile_number, "+33699887766");
    EXPECT_EQ(after->details.email, "zelie@example.fr");
    EXPECT_EQ(after->details.language, 9);
    EXPECT_EQ(after->credits, before->credits);

    ASSERT_EQ(client_.Logout(), 1);
    // After logout ModifyAccount gives 2 and sends nothing.
    EXPECT_EQ(client_.ModifyAccount(changes), 2) << "needs a login";
}

// The hook lambda captures nothing, so it reaches the client through this global. It is set only
// while the Send below runs.
GatewayClient* cancelled_client = nullptr;

TEST_F(TcpClientTest, CancelDuringAWaitEndsTheCallAndTheConnection) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 1);
    // The gateway does not answer the send, so the client keeps waiting and vostel keeps calling
    // the blocking hook.
    gateway_.tcp().StaySilent(gateway_sim::command::kSend);
    // The cancel button: the blocking hook runs while vostel waits, and disconnects.
    cancelled_client = &client_;
    // The previous hook is kept and restored right after the call, so later tests do not run this
    // one.
    const VostelBlockingHook previous = vostel_SetBlockingHook([] {
        // Checks connected() so the hook disconnects once, though vostel may call it many times.
        if (cancelled_client != nullptr && cancelled_client->connected())
            cancelled_client->Disconnect();
    });
    SendOutcome outcome;
    const int result = client_.Send(
        {.messageType = kMessageTypeSms, .destinationNumber = "+33611223344", .text = "x"}, nullptr,
        &outcome);
    vostel_SetBlockingHook(previous);
    cancelled_client = nullptr;
    // The cancelled call fails with a result other than 1, and outcome ends in the final failure
    // state 2.
    EXPECT_NE(result, 1);
    EXPECT_EQ(outcome.state, 2);
    EXPECT_FALSE(client_.connected());
    EXPECT_FALSE(client_.loggedIn());
    // With the connection gone, a new send gives 8 at once.
    EXPECT_EQ(
        client_.Send(
            {.messageType = kMessageTypeSms, .destinationNumber = "+33611223344", .text = "x"},
            nullptr, &outcome),
        8);

    // The client connects again afterwards.
    gateway_.tcp().ClearFaults();
    bool proxy = false;
    // Connecting again works on the same client once the gateway answers again.
    EXPECT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.port(), &proxy), 1);
}

TEST_F(TcpClientTest, CreateAccountWhileLoggedInSendsNothing) {
    ASSERT_EQ(client_.Login(Demo(), nullptr), 1);
    NewAccount account;
    account.userId = "newone";
    account.holder.mobileNumber = "+33655443322";
    // Result 2 while logged in. nullptr for the created account is accepted, and no account
    // reaches the gateway.
    EXPECT_EQ(client_.CreateAccount(account, nullptr), 2);
    EXPECT_FALSE(gateway_.state().FindAccount("newone").has_value());
}

}  // namespace
