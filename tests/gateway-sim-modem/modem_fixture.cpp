/*
 * Builds the ground every modem test runs on. The constructor pins the gateway to a manual clock
 * at kStart with seed 7. SetUp makes a fresh runtime folder and points the modem options at it.
 * The destructor closes the client, stops the modem and removes the folder. StartModem builds the
 * modem from options_, so changes to them must come first; ConnectService then walks dial, code
 * and service selection.
 */
#include "modem_fixture.h"

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "support/temporary_folder.h"

namespace gateway_sim::testing {
namespace {

GatewayOptions Options() {
    GatewayOptions options;
    options.seed = 7;
    return options;
}

}  // namespace

ModemTest::ModemTest()
    : clock_(std::chrono::system_clock::from_time_t(kStart)), gateway_(Options(), &clock_) {}

ModemTest::~ModemTest() {
    client_.Close();
    if (modem_)
        modem_->Stop();
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

void ModemTest::SetUp() {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    folder_ = MakeTemporaryFolder("gateway-modem");
    ASSERT_FALSE(folder_.empty());
    options_.register_in_registry = false;
    options_.line.runtime_folder = folder_;
}

void ModemTest::StartModem() {
    modem_ = std::make_unique<PtyModem>(gateway_, options_);
    std::string error;
    ASSERT_TRUE(modem_->Start(&error)) << error;
    ASSERT_TRUE(client_.Open(modem_->path()));
}

void ModemTest::ConnectService() {
    ASSERT_TRUE(client_.Send("ATE0\r"));
    ASSERT_EQ(client_.Read(11), "ATE0\r\r\nOK\r\n");
    ASSERT_TRUE(client_.Send("ATDT3615\r"));
    ASSERT_EQ(client_.Read(16 + kPromptPage.size()),
              "\r\nCONNECT 1200\r\n" + std::string(kPromptPage));
    ASSERT_TRUE(client_.Send("ORVELSMS\x13\x41"));
    ASSERT_EQ(client_.Read(kBannerPage.size()), kBannerPage);
    ASSERT_TRUE(client_.Send("SMS2\x13\x41"));
    ASSERT_EQ(client_.Read(3), "OK\r");
}

std::string ModemTest::Ask(std::string_view octets) {
    EXPECT_TRUE(client_.Send(octets));
    return client_.ReadThrough('\r');
}

}  // namespace gateway_sim::testing
