// The program against the whole local gateway (TCP, web, and its modem on a pseudo-terminal)
// with a program folder of its own ("RuntimeRes/", "RuntimeImg/") and a folder of runtime
// files that the gateway serves, both in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/support/scripted_person.h"
#include "app/update/version_check.h"
#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/web/local_web_gateway.h"

namespace ondapost::app {

inline constexpr char kUpdateModemName[] = "Modem de mise a jour";

enum class Way { Tcp, Http, Modem };

class UpdateFixture : public ::testing::Test {
  protected:
    UpdateFixture();
    ~UpdateFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Writes a file (bytes as given) under the program folder or the served folder.
    void WriteProgramFile(const std::string& relative, const std::string& content);
    void WriteServedFile(const std::string& name, const std::string& content);
    std::string ReadProgramFile(const std::string& relative) const;

    // The account "demo" over the way; the modem is started for Way::Modem.
    void UseWay(Way way);
    // The gateway answers 50 to logins whose master file version is below `version`.
    void ServeMasterVersion(unsigned version);
    // The Network file naming the gateway's TCP port and the modem's access number.
    std::string NetworkFile(int fileVersion, const std::string& host, int port) const;

    std::filesystem::path folder_;
    std::filesystem::path programFolder_;
    std::filesystem::path served_;
    std::unique_ptr<gateway_sim::LocalWebGateway> gateway_;
    std::unique_ptr<gateway_sim::PtyModem> modem_;
    ScriptedPerson person_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<VersionCheck> versions_;
    std::vector<int> exits_;
    int bannerReloads_ = 0;
};

}  // namespace ondapost::app
