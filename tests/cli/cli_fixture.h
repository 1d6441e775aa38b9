// ondapost-cli run as a process against the local gateway of the test (TCP and web in the test
// process, the modem on a pseudo-terminal when a test starts it), in a profile of the test's
// own: the settings store, the documents folder and the program folder in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/userdata/app_config.h"
#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/web/local_web_gateway.h"

namespace ondapost::cli {

inline constexpr char kCliModemName[] = "Modem de test";

// What one run of the command printed and how it ended.
struct CliRun {
    int exitCode = -1;  // -1: it did not start, or ended on a signal or was killed
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs ondapost-cli with `arguments`, `input` on its standard input; killed after 60 s.
    CliRun Run(std::vector<std::string> arguments, const std::string& input = "");
    // The same for another program.
    CliRun RunProgram(const std::string& program, std::vector<std::string> arguments,
                      const std::string& input = "");

    // Saves a configuration with this account over this transport (1 Internet, 2 modem);
    // `http` runs the Internet transport over HTTP.
    void SaveAccount(const char* userId, const char* password, int transport, bool http = false);
    // Points the Network file (the gateway's address, which the configuration takes when it is
    // saved next) and the web sites at a port on which nothing listens.
    void BreakInternet();
    // Starts the modem on its pseudo-terminal, registered as kCliModemName.
    void StartModem();

    std::filesystem::path folder_;
    gateway_sim::LocalWebGateway gateway_;
    std::unique_ptr<gateway_sim::PtyModem> modem_;
};

// The references printed one a line.
std::vector<std::uint32_t> References(const std::string& out);

}  // namespace ondapost::cli
