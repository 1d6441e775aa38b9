// A gateway whose clock the test drives, its modem on a fresh pseudo-terminal, and the
// client's end of that terminal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/modem/pty_modem.h"
#include "modem_client.h"

namespace gateway_sim::testing {

// 2026-03-01 12:00:00 UTC; the tests run with TZ=UTC.
inline constexpr std::time_t kStart = 1772366400;

// The pages of the service for the numbers of the shipped network file.
inline constexpr std::string_view kPromptPage =
    "\x0c"
    "ORVEL - service SMS\r\nTapez le code puis ENVOI : ";
inline constexpr std::string_view kBannerPage =
    "\x0c"
    "ORVEL SMS\x1b!  0";
inline constexpr std::string_view kEnvoi = "\x13\x41";

class ModemTest : public ::testing::Test {
  protected:
    ModemTest();
    ~ModemTest() override;

    void SetUp() override;

    // Starts the modem (after changes to options_) and opens the client's end.
    void StartModem();
    // Echo off, "ATDT3615", code, banner, "SMS2", "OK\r".
    void ConnectService();
    // Writes octets and reads the reply through its first CR.
    std::string Ask(std::string_view octets);

    ManualClock clock_;
    Gateway gateway_;
    std::filesystem::path folder_;  // the runtime files GETFILE serves
    ModemOptions options_;
    std::unique_ptr<PtyModem> modem_;
    ModemClient client_;
};

}  // namespace gateway_sim::testing
