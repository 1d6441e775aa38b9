/*
 * Gives each update test a fresh temporary folder that holds a program folder and a folder served
 * by the local gateway, starts that gateway, and creates a Program over files in the program
 * folder. A VersionCheck is attached whose banner reloads and exits are only counted. SetUp must
 * run before the helpers. UseWay then puts the demo account into the configuration and, for the
 * modem way, starts a pseudo-terminal modem fed from the served folder. The destructor passes the
 * program, the modem and the folder to EndGatewayTest.
 */
#include "app/update/update_fixture.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <fstream>
#include <sstream>

#include "app/language.h"
#include "app/quitting.h"
#include "app/support/gateway_test_steps.h"
#include "platform/program_hooks.h"
#include "platform/registry.h"
#include "support/own_user_folders.h"
#include "support/temporary_folder.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

// Installed as the pump hook at the end of SetUp; each call runs the pending Qt events once.
void Pump() {
    QCoreApplication::processEvents();
}

void WriteFile(const fs::path& path, const std::string& content) {
    // Parent folders are made first, so a relative name such as "RuntimeRes/X.sms" works in a
    // fresh folder. trunc replaces any earlier content.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

UpdateFixture::UpdateFixture() = default;

UpdateFixture::~UpdateFixture() {
    // modem_ holds nothing here unless UseWay chose the modem.
    EndGatewayTest(program_, modem_.get(), folder_);
}

void UpdateFixture::SetUp() {
    // The quitting and language state is reset so nothing left by an earlier test carries over.
    ResetQuittingForTesting();
    ResetLanguageForTesting();
    folder_ = MakeTemporaryFolder("ondapost-update");
    ASSERT_FALSE(folder_.empty());
    programFolder_ = folder_ / "program";
    served_ = folder_ / "served";
    fs::create_directories(programFolder_ / "RuntimeRes");
    fs::create_directories(programFolder_ / "RuntimeImg");
    fs::create_directories(served_);
    ASSERT_TRUE(UseOwnUserFolders(folder_));

    gateway_sim::HttpServerOptions web;
    web.runtime_folder = served_;
    gateway_ = std::make_unique<gateway_sim::LocalWebGateway>(gateway_sim::GatewayOptions{},
                                                              gateway_sim::TcpServerOptions{}, web);
    ASSERT_TRUE(gateway_->Start());
    // The program's web sites are pointed at the local gateway's web root.
    PointWebSites(gateway_->web().root());

    fs::copy_file(SHIPPED_RUNTIME_FOLDER "/Operators.sms",
                  programFolder_ / "RuntimeRes/Operators.sms");
    // File version 1, naming the loopback host and the gateway's TCP port.
    WriteProgramFile("RuntimeRes/Network.sms", NetworkFile(1, "127.0.0.1", gateway_->tcp().port()));

    RuntimeFiles files;
    files.operators = (programFolder_ / "RuntimeRes/Operators.sms").string();
    files.network = (programFolder_ / "RuntimeRes/Network.sms").string();
    files.master = (programFolder_ / "RuntimeRes/MasterFile.sms").string();
    program_ = std::make_unique<Program>(person_, files);
    // An exit code is recorded in exits_ instead of ending the test process.
    program_->Session().SetExit([this](int code) { exits_.push_back(code); });
    ASSERT_TRUE(program_->Create());
    program_->Files().Configuration().ResetConfig(0);
    versions_ = std::make_unique<VersionCheck>(program_->Exchange(), programFolder_);
    // Banner reloads are counted, not carried out.
    versions_->SetBannersReloader([this] { ++bannerReloads_; });
    program_->Session().SetUpdateRules(versions_.get());
    platform::ProgramHooks hooks;
    hooks.pump = &Pump;
    platform::InstallProgramHooks(hooks);
}

void UpdateFixture::TearDown() {
    ResetQuittingForTesting();
}

void UpdateFixture::WriteProgramFile(const std::string& relative, const std::string& content) {
    WriteFile(programFolder_ / relative, content);
}

void UpdateFixture::WriteServedFile(const std::string& name, const std::string& content) {
    WriteFile(served_ / name, content);
}

std::string UpdateFixture::ReadProgramFile(const std::string& relative) const {
    std::ifstream in(programFolder_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void UpdateFixture::UseWay(Way way) {
    AppConfig& config = program_->Files().Config();
    std::snprintf(config.userId, sizeof config.userId, "demo");
    std::snprintf(config.password, sizeof config.password, "demo");
    std::snprintf(config.modemName, sizeof config.modemName, "%s", kUpdateModemName);
    // The modem way selects transport 2 and every other way selects 1. Proxy mode is on only for
    // Http, so Way::Tcp gives transport 1 and proxyMode 0.
    config.transport = static_cast<std::int16_t>(way == Way::Modem ? 2 : 1);
    config.proxyMode = way == Way::Http ? 1 : 0;
    if (way != Way::Modem)
        return;
    gateway_sim::ModemOptions options;
    options.name = kUpdateModemName;
    options.register_in_registry = true;
    options.line.runtime_folder = served_;
    modem_ = std::make_unique<gateway_sim::PtyModem>(gateway_->state(), options);
    std::string error;
    // The error from Start is shown in the failure message.
    ASSERT_TRUE(modem_->Start(&error)) << error;
}

void UpdateFixture::ServeMasterVersion(unsigned version) {
    gateway_sim::VersionRules rules;
    // Only the master file version is set; the other version rules keep their defaults.
    rules.master_file_version = version;
    gateway_->state().SetVersionRules(rules);
}

std::string UpdateFixture::NetworkFile(int fileVersion, const std::string& host, int port) const {
    return GatewayNetworkFile(fileVersion, host, port);
}

}  // namespace ondapost::app
