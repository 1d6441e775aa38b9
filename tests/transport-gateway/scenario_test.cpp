// One user's story against the local gateway, run the same way over TCP, over HTTP and over a
// Teletel call to its modem: create an account, activate it by logging in with the password
// that reached the phone, send to three numbers, read the states, modify the account, download
// runtime files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/web/local_web_gateway.h"
#include "support/temporary_folder.h"
#include "support/wait_until.h"
#include "test_web_server.h"
#include "transport/gateway/gateway_client.h"

using namespace ondapost::transport;

namespace {

using namespace std::chrono_literals;

// The three ways the same story is run; each one is a separate test instance.
enum class Route { kTcp, kHttp, kTeletel };

// These names also become the test instance names. The final "" is reached only by a value outside
// the enumerators.
const char* RouteName(Route route) {
    switch (route) {
        case Route::kTcp:
            return "Tcp";
        case Route::kHttp:
            return "Http";
        case Route::kTeletel:
            return "Teletel";
    }
    return "";
}

// Names the route in failure messages.
void PrintTo(Route route, std::ostream* out) {
    *out << RouteName(route);
}

constexpr char kMobile[] = "+33698765432";
// ConnectTeletel below finds the modem under this name, so both must match.
constexpr char kModemName[] = "Modem Teletel de test";
// The gateway's address for TCP and HTTP; for Teletel an access point with the service's
// prompt and code.
constexpr char kNetworkFile[] =
    "<NETWORKFILE>\n<FILEVERSION>7</FILEVERSION>\n<IPADDRESS>127.0.0.1</IPADDRESS>\n"
    "<VAPREFERENCE>\n<VAPNUMBER>3615</VAPNUMBER>\n<VIDEOTEXPROMPT>Tapez le code</VIDEOTEXPROMPT>\n"
    "<VIDEOTEXCODE>ORVELSMS</VIDEOTEXCODE>\n</VAPREFERENCE>\n"
    "</NETWORKFILE>\n";

// A runtime folder of the test's own: a small file and one far larger than a command answer
// (twenty times the Teletel link's receive buffer).
class RuntimeFolder {
  public:
    // Network.sms is written first. The Operators file then grows to at least 40000 bytes, one
    // OPERATOR line at a time.
    RuntimeFolder() {
        path_ = MakeTemporaryFolder("ondapost-runtime");
        Write("Network.sms", kNetworkFile);
        operators_ = "<NETWORKFILE>\n";
        for (int i = 0; operators_.size() < 40000; ++i)
            operators_ +=
                "<OPERATOR><NAME>Op\xE9rateur " + std::to_string(i) + "</NAME></OPERATOR>\n";
        operators_ += "</NETWORKFILE>\n";
        Write("Operators.sms", operators_);
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        // Errors are ignored so the destructor never throws.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    const std::string& operators() const { return operators_; }

  private:
    void Write(const char* name, const std::string& text) {
        // Binary mode keeps the content byte for byte; AsServed expects exactly these bytes back.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::filesystem::path path_;
    std::string operators_;
};

// The web gateway serves runtime files from the test's folder, the same files the modem's line
// serves.
gateway_sim::HttpServerOptions WebOptions(const RuntimeFolder& folder) {
    gateway_sim::HttpServerOptions options;
    options.runtime_folder = folder.path();
    return options;
}

// A runtime file as the route delivers it: the Teletel service sends it without its line ends.
std::string AsServed(Route route, std::string text) {
    // Only the Teletel route drops '\n'; TCP and HTTP deliver the file unchanged.
    if (route == Route::kTeletel)
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// Member order matters. runtime_ and clock_ come before gateway_, which is built from both, and
// client_ comes last, so it is destroyed first.
class ScenarioTest : public ::testing::TestWithParam<Route> {
  protected:
    // The manual clock starts at the real current time and then moves only when a test advances
    // it.
    ScenarioTest()
        : clock_(std::chrono::system_clock::now()),
          gateway_(gateway_sim::GatewayOptions{}, {}, WebOptions(runtime_), &clock_) {}

    void SetUp() override {
        // The modem records itself in a registry store of this test alone.
        ::setenv("ORVEL_REGISTRY_ROOT", (runtime_.path() / "registry").c_str(), 1);
        ASSERT_TRUE(gateway_.Start());
        PointWebSitesAt(gateway_.web().root());
        // Only the Teletel route needs a modem; the other routes reach the gateway's TCP port.
        if (GetParam() == Route::kTeletel) {
            gateway_sim::ModemOptions options;
            options.name = kModemName;
            // Registers the modem under kModemName in the test's own store, the name given to
            // ConnectTeletel below.
            options.register_in_registry = true;
            // The line serves files from the same folder as the web gateway, so every route
            // downloads the same content.
            options.line.runtime_folder = runtime_.path();
            modem_ = std::make_unique<gateway_sim::PtyModem>(gateway_.state(), options);
            std::string error;
            ASSERT_TRUE(modem_->Start(&error)) << error;
        }
    }

    // The password the gateway sent to the phone of a new account.
    std::string PasswordOnThePhone() {
        // The inbox is copied, then scanned from the newest message back, so the latest password
        // text wins.
        const auto inbox = gateway_.state().Inbox(kMobile);
        const std::string prefix(gateway_sim::kPasswordText);
        for (auto message = inbox.rbegin(); message != inbox.rend(); ++message) {
            if (message->text.rfind(prefix, 0) == 0)
                return message->text.substr(prefix.size());
        }
        // Empty when no password text arrived, which the test asserts against.
        return "";
    }

    RuntimeFolder runtime_;
    gateway_sim::ManualClock clock_;
    gateway_sim::LocalWebGateway gateway_;
    std::unique_ptr<gateway_sim::PtyModem> modem_;
    GatewayClient client_;  // its call ends before the modem stops
};

TEST_P(ScenarioTest, CreateActivateSendReadModifyDownload) {
    const Route route = GetParam();
    // The "0" passed here and the VAPNUMBER 3615 in kNetworkFile make the dial string "0,3615".
    if (route == Route::kTeletel) {
        int accessPointIndex = 0;
        const std::string networkFile = (runtime_.path() / "Network.sms").string();
        ASSERT_EQ(
            client_.ConnectTeletel(kModemName, "0", networkFile.c_str(), &accessPointIndex, {}), 1);
        EXPECT_EQ(modem_->last_dial_string(), "0,3615");
    } else {
        // proxy true tries HTTP first and false tries TCP first. Both work here, so the way tried
        // first is kept, as useHttp() shows.
        bool proxy = route == Route::kHttp;
        ASSERT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.tcp().port(), &proxy), 1);
        ASSERT_EQ(client_.useHttp(), route == Route::kHttp);
    }

    NewAccount account;
    account.userId = "rdupre";
    account.holder.lastName = "Dupr\xE9";
    account.holder.firstName = "Ren\xE9";
    account.holder.mobileNumber = kMobile;
    account.holder.email = "rene@example.fr";
    account.holder.countryPrefix = "33";
    account.holder.language = 12;
    CreatedAccount created;
    ASSERT_EQ(client_.CreateAccount(account, &created), 1);
    EXPECT_FALSE(client_.loggedIn());
    const std::string password = PasswordOnThePhone();
    ASSERT_FALSE(password.empty());

    // The first login activates the account.
    AccountIdentity identity;
    identity.userId = "rdupre";
    // identity points into password, which lives until the end of the test.
    identity.userPassword = password.c_str();
    int credits = 0;
    AccountDetails details;
    EXPECT_EQ(client_.GetAccountInfo(identity, &credits, &details), 1);
    EXPECT_TRUE(gateway_.state().FindAccount("rdupre")->activated);
    EXPECT_EQ(credits, 10);
    EXPECT_STREQ(details.lastName, "Dupr\xE9");
    EXPECT_STREQ(details.firstName, "Ren\xE9");
    EXPECT_STREQ(details.mobileNumber, kMobile);
    EXPECT_STREQ(details.email, "rene@example.fr");
    EXPECT_STREQ(details.countryPrefix, "33");
    EXPECT_EQ(details.language, 12);
    EXPECT_FALSE(client_.loggedIn());

    ASSERT_EQ(client_.Login(identity, &credits), 1);
    EXPECT_EQ(credits, 10);

    const std::vector<std::string> numbers = {"+33611111111", "+33622222222", "+32470123456"};
    const int expectedCosts[] = {1, 1, 2};
    std::vector<int> references;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        SendOutcome sent;
        EXPECT_EQ(client_.Send({.messageType = kMessageTypeSms,
                                .destinationNumber = numbers[i].c_str(),
                                .destinationName = "Ami",
                                .originatorNumber = kMobile,
                                .text = "Rendez-vous \xE0 8h",
                                .privateReference = static_cast<long>(i + 1)},
                               nullptr, &sent),
                  1);
        EXPECT_EQ(sent.state, 12);
        EXPECT_EQ(sent.errorCode, 0);
        // The Teletel answer carries no cost, so only TCP and HTTP are checked for it.
        if (route != Route::kTeletel) {
            EXPECT_EQ(sent.cost, expectedCosts[i]);
        }
        const auto message =
            gateway_.state().FindMessage(static_cast<std::uint32_t>(sent.reference));
        ASSERT_TRUE(message.has_value());
        // A Teletel call bills the telephone line: the account pays nothing.
        EXPECT_EQ(message->cost, route == Route::kTeletel ? 0 : expectedCosts[i]);
        references.push_back(sent.reference);
    }
    // Message references start at 1001 and follow the send order on every route.
    EXPECT_EQ(references, (std::vector<int>{1001, 1002, 1003}));

    // Moving the clock lets the gateway report final state 1 with a final date for each message.
    clock_.Advance(10s);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        StatusOutcome status;
        EXPECT_EQ(client_.ReadStatus(references[i], &status), 1);
        EXPECT_EQ(status.state, 1);
        EXPECT_EQ(status.errorCode, 0);
        EXPECT_NE(status.finalDate, 0);
        const auto inbox = gateway_.state().Inbox(numbers[i]);
        ASSERT_EQ(inbox.size(), 1u);
        EXPECT_EQ(inbox[0].text, "Rendez-vous \xE0 8h");
    }

    AccountChanges changes;
    changes.identity = identity;
    changes.holder.lastName = "Martin";
    changes.holder.firstName = "Luc";
    changes.holder.mobileNumber = kMobile;
    changes.holder.email = "luc@example.fr";
    changes.holder.countryPrefix = "33";
    changes.holder.language = 9;
    EXPECT_EQ(client_.ModifyAccount(changes), 1);
    // Logged out before the downloads; GetFile below works without a login.
    EXPECT_EQ(client_.Logout(), 1);

    std::vector<char> file(kDownloadBufferSize);
    std::size_t length = 0;
    EXPECT_EQ(client_.GetFile(1, file.data(), file.size(), &length), 1);
    EXPECT_EQ(std::string(file.data(), length), AsServed(route, kNetworkFile));
    EXPECT_EQ(client_.GetFile(2, file.data(), file.size(), &length), 1);
    // Compared whole, not printed: a difference in 40 kB would bury the report.
    EXPECT_TRUE(std::string(file.data(), length) == AsServed(route, runtime_.operators()))
        << "never cut";
    // A file that is not served gives 48 on Teletel and 2 over TCP or HTTP, and length is reset to
    // 0 either way.
    EXPECT_EQ(client_.GetFile(6, file.data(), file.size(), &length),
              route == Route::kTeletel ? 48 : 2)
        << "not served";
    EXPECT_EQ(length, 0u);

    EXPECT_EQ(client_.GetAccountInfo(identity, &credits, &details), 1);
    // TCP and HTTP paid 1 + 1 + 2, leaving 10 - 4 = 6. Teletel charged nothing, so 10 remain.
    EXPECT_EQ(credits, route == Route::kTeletel ? 10 : 6);
    EXPECT_STREQ(details.lastName, "Martin");
    EXPECT_STREQ(details.firstName, "Luc");
    EXPECT_STREQ(details.email, "luc@example.fr");
    EXPECT_EQ(details.language, 9);

    EXPECT_EQ(client_.Disconnect(), 1);
    EXPECT_FALSE(client_.connected());
    if (route == Route::kTeletel) {
        // The modem returns to command mode only after the call has ended, so the test polls.
        EXPECT_TRUE(
            WaitUntil([&] { return modem_->state() == gateway_sim::ModemState::kCommand; }));
    }
}

// The third argument names each instance Tcp, Http or Teletel in the test names.
INSTANTIATE_TEST_SUITE_P(EveryRoute, ScenarioTest,
                         ::testing::Values(Route::kTcp, Route::kHttp, Route::kTeletel),
                         [](const auto& info) { return RouteName(info.param); });

}  // namespace
