/*
 * Builds one isolated Teletel setup per test. The constructor pins a manual clock to the current
 * time and builds the gateway on it. SetUp makes a temporary folder, points the registry root
 * there, writes the network file and gives the modem a log collector. It then starts the modem and
 * creates the client. Notice and log callbacks append under mutex_, and the accessors return
 * copies. The destructor ends the client's call before stopping the modem, then deletes the
 * folder.
 */
#include "teletel_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

#include "support/temporary_folder.h"

using namespace ondapost::transport;

namespace {

// Service lines carry this prefix. Commands keeps the prefixed lines containing " -> " and strips
// the prefix.
constexpr std::string_view kServiceLogPrefix = "teletel: ";

}  // namespace

TeletelClientTest::TeletelClientTest()
    : clock_(std::chrono::system_clock::now()), gateway_(gateway_sim::GatewayOptions{}, &clock_) {}

TeletelClientTest::~TeletelClientTest() {
    client_.reset();  // its call ends before the modem stops
    if (modem_)
        modem_->Stop();
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

void TeletelClientTest::SetUp() {
    folder_ = MakeTemporaryFolder("ondapost-teletel");
    // A failed ASSERT ends SetUp here, so no modem or client exists. The destructor copes, since
    // it checks both modem_ and folder_.
    ASSERT_FALSE(folder_.empty());
    // The modem records itself in a registry store of this test alone.
    ::setenv("ORVEL_REGISTRY_ROOT", (folder_ / "registry").c_str(), 1);
    networkFile_ = folder_ / "Network.sms";
    WriteRuntimeFile("Network.sms", kTestNetworkFile);

    modemOptions_.name = kTestModemName;
    modemOptions_.register_in_registry = true;
    modemOptions_.line.runtime_folder = folder_;
    // Callers read log_ while the modem appends to it, so both sides take mutex_.
    modemOptions_.log = [this](const std::string& line) {
        const std::lock_guard lock(mutex_);
        log_.push_back(line);
    };
    StartModem();
    client_ = std::make_unique<GatewayClient>();
}

void TeletelClientTest::StartModem() {
    // A running modem is stopped before it is replaced, so a test can restart one with changed
    // options.
    if (modem_)
        modem_->Stop();
    modem_ = std::make_unique<gateway_sim::PtyModem>(gateway_, modemOptions_);
    std::string error;
    // An ASSERT in a void helper ends only the helper, not the test.
    ASSERT_TRUE(modem_->Start(&error)) << error;
}

int TeletelClientTest::Connect(const char* outsideLinePrefix) {
    return client_->ConnectTeletel(kTestModemName, outsideLinePrefix, networkFile_.c_str(),
                                   &accessPointIndex_,
                                   [this](std::uint32_t code, std::string_view text) {
                                       const std::lock_guard lock(mutex_);
                                       notices_.push_back({code, std::string(text)});
                                   });
}

int TeletelClientTest::LoginDemo() {
    AccountIdentity demo;
    demo.userId = "demo";
    demo.userPassword = "demo";
    return client_->Login(demo, nullptr);
}

void TeletelClientTest::WriteRuntimeFile(const char* name, const std::string& text) {
    // Binary mode writes the text byte for byte.
    std::ofstream(folder_ / name, std::ios::binary) << text;
}

std::vector<Notice> TeletelClientTest::Notices() {
    const std::lock_guard lock(mutex_);
    return notices_;
}

std::vector<std::string> TeletelClientTest::ModemLog(std::size_t from) {
    const std::lock_guard lock(mutex_);
    // from is clamped to the log size, so a start past the end yields an empty list.
    return {log_.begin() + static_cast<std::ptrdiff_t>(std::min(from, log_.size())), log_.end()};
}

std::vector<std::string> TeletelClientTest::Commands(std::size_t from) {
    std::vector<std::string> commands;
    for (const std::string& line : ModemLog(from)) {
        // rfind with position 0 is a starts-with test.
        if (line.rfind(kServiceLogPrefix, 0) == 0 && line.find(" -> ") != std::string::npos)
            commands.push_back(line.substr(kServiceLogPrefix.size()));
    }
    return commands;
}
