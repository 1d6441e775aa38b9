// A gateway client over Teletel against the local gateway's modem, started in-process on a
// pseudo-terminal: a registry store of the test's own where the modem records itself, a runtime
// folder with the network file the client dials from (and GETFILE serves), the progress
// notices the client posts and the events the modem and its service log.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/modem/pty_modem.h"
#include "support/wait_until.h"
#include "transport/gateway/gateway_client.h"

inline constexpr char kTestModemName[] = "Modem Teletel de test";

// Two access points with the service's prompt and code, the way the shipped file has them.
inline constexpr char kTestNetworkFile[] =
    "<NETWORKFILE>\n<FILEVERSION>4</FILEVERSION>\n"
    "<VAPREFERENCE>\n<VAPNUMBER>3615</VAPNUMBER>\n<VIDEOTEXPROMPT>Tapez le code</VIDEOTEXPROMPT>\n"
    "<VIDEOTEXCODE>ORVELSMS</VIDEOTEXCODE>\n</VAPREFERENCE>\n"
    "<VAPREFERENCE>\n<VAPNUMBER>3617</VAPNUMBER>\n<VIDEOTEXPROMPT>Tapez le code</VIDEOTEXPROMPT>\n"
    "<VIDEOTEXCODE>ORVELSMS</VIDEOTEXCODE>\n</VAPREFERENCE>\n"
    "</NETWORKFILE>\n";

struct Notice {
    std::uint32_t code;
    std::string text;
    bool operator==(const Notice&) const = default;
};

// Its members are public so that a pump hook (a plain function) can act on the test.
class TeletelClientTest : public ::testing::Test {
  public:
    TeletelClientTest();
    ~TeletelClientTest() override;

    void SetUp() override;

    // Starts the modem with `modemOptions_` (SetUp starts one with the defaults).
    void StartModem();
    // ConnectTeletel with the test modem and network file, notices recorded.
    int Connect(const char* outsideLinePrefix = "");
    // Logs in as the demo account (100 credits).
    int LoginDemo();
    // Writes a file of the runtime folder.
    void WriteRuntimeFile(const char* name, const std::string& text);

    std::vector<Notice> Notices();
    // The service's and the modem's log lines so far, from `from` on.
    std::vector<std::string> ModemLog(std::size_t from = 0);
    // The line commands the service answered, as "IDENT -> IDENTOK", from log line `from` on.
    std::vector<std::string> Commands(std::size_t from = 0);

    std::filesystem::path folder_;
    std::filesystem::path networkFile_;
    gateway_sim::ManualClock clock_;
    gateway_sim::Gateway gateway_;
    gateway_sim::ModemOptions modemOptions_;
    std::unique_ptr<gateway_sim::PtyModem> modem_;
    std::unique_ptr<ondapost::transport::GatewayClient> client_;
    int accessPointIndex_ = 0;

  private:
    std::mutex mutex_;
    std::vector<Notice> notices_;
    std::vector<std::string> log_;
};
