/*
 * Sets up and tears down the fixture that runs the program against the local gateway in-process.
 * SetUp takes its own user folders, starts the gateway, points the web sites and a Network file at
 * the gateway's ports, then builds the Program with the scripted person, the scripted main window
 * and an exit that only records codes. Waits inside gateway calls go through the installed pump
 * hook, which processes Qt events and runs, once, the action OnNextPump left. TearDown drops any
 * action left pending, and the destructor, which runs after it, ends the test through
 * EndGatewayTest.
 */
#include "app/support/flow_fixture.h"

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <fstream>

#include "app/language.h"
#include "app/quitting.h"
#include "app/support/gateway_test_steps.h"
#include "platform/program_hooks.h"
#include "platform/registry.h"
#include "support/own_user_folders.h"
#include "support/temporary_folder.h"
#include "transport/http/web_site.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// A function-local static holds the action because the pump hook is a plain function with no test
// object to reach; it outlives every test, which is why TearDown clears it.
std::function<void()>& PumpAction() {
    static std::function<void()> action;
    return action;
}

void FlowPump() {
    QCoreApplication::processEvents();
    if (PumpAction()) {
        // The action is moved out and cleared before it runs, so an action that starts another
        // wait, which pumps again, does not run a second time; it may still leave a new action for
        // the next pump.
        std::function<void()> action = std::move(PumpAction());
        PumpAction() = nullptr;
        action();
    }
}

// A port on which nothing listens: bound, then closed.
int UnusedPort() {
    // The zeroed address has port 0, so bind lets the system pick a free loopback port, and
    // getsockname reads that port back; once the socket is closed, nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::string NetworkFile(int port) {
    return GatewayNetworkFile(1, "127.0.0.1", port);
}

}  // namespace

FlowTest::FlowTest() = default;

FlowTest::~FlowTest() {
    EndGatewayTest(program_, modem_.get(), folder_);
}

void FlowTest::SetUp() {
    ResetQuittingForTesting();
    ResetLanguageForTesting();
    folder_ = MakeTemporaryFolder("ondapost-app");
    ASSERT_FALSE(folder_.empty());
    // The registry store, and with it the data folder, belong to this test alone.
    ASSERT_TRUE(UseOwnUserFolders(folder_));
    ASSERT_TRUE(gateway_.Start());
    PointWebSites(gateway_.web().root());
    // Picked while the gateway runs, so BreakInternet has a port ready that nothing answers on.
    deadPort_ = UnusedPort();
    // The Network file names the gateway's live TCP port; BreakInternet later rewrites this same
    // file with deadPort_.
    std::ofstream(folder_ / "Network.sms") << NetworkFile(gateway_.tcp().port());

    RuntimeFiles files;
    // The operators file comes from the shipped runtime folder, while the network and master files
    // live in the test's own folder.
    files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
    files.network = (folder_ / "Network.sms").string();
    files.master = (folder_ / "MasterFile.sms").string();
    program_ = std::make_unique<Program>(person_, files);
    program_->SetMainWindow(&window_);
    // The exit records each code in exits_ instead of ending the process, so a flow that would
    // quit leaves the test running and checkable.
    program_->Session().SetExit([this](int code) { exits_.push_back(code); });
    ASSERT_TRUE(program_->Create());
    program_->Files().Configuration().ResetConfig(0);
    platform::ProgramHooks hooks;
    hooks.pump = &FlowPump;
    // From here on, each wait inside a gateway call pumps through FlowPump.
    platform::InstallProgramHooks(hooks);
}

void FlowTest::TearDown() {
    // Drops an action that no pump ran, so it cannot fire during the next test.
    PumpAction() = nullptr;
    ResetQuittingForTesting();
}

void FlowTest::StartModem() {
    gateway_sim::ModemOptions options;
    options.name = kFlowModemName;
    options.register_in_registry = true;
    modem_ = std::make_unique<gateway_sim::PtyModem>(gateway_.state(), options);
    std::string error;
    ASSERT_TRUE(modem_->Start(&error)) << error;
}

std::string FlowTest::PasswordOnThePhone(const std::string& mobile) {
    const auto inbox = gateway_.state().Inbox(mobile);
    const std::string prefix(gateway_sim::kPasswordText);
    // Walks the inbox from the newest message back, so when several password messages came, the
    // latest wins; rfind at position 0 keeps only messages that start with the password text, and
    // what follows that prefix is the password.
    for (auto message = inbox.rbegin(); message != inbox.rend(); ++message) {
        if (message->text.rfind(prefix, 0) == 0)
            return message->text.substr(prefix.size());
    }
    return "";
}

void FlowTest::FillForm(ScriptedForm& form, const char* userId) {
    form.fields[AccountField::UserId] = QString::fromLatin1(userId);
    form.fields[AccountField::LastName] = QString::fromUtf8("Dupr\u00e9");
    form.fields[AccountField::FirstNames] = QString::fromUtf8("Ren\u00e9");
    form.fields[AccountField::Email] = QStringLiteral("rene@example.fr");
    form.fields[AccountField::Mobile] = QStringLiteral("06 98 76 54 32");
}

void FlowTest::UseAccount(const char* userId, const char* password, int transport) {
    AppConfig& config = program_->Files().Config();
    // snprintf cuts the text to the field's size and always ends it with a terminator, so a long
    // user id cannot overrun the fixed array.
    std::snprintf(config.userId, sizeof config.userId, "%s", userId);
    std::snprintf(config.password, sizeof config.password, "%s", password);
    std::snprintf(config.modemName, sizeof config.modemName, "%s", kFlowModemName);
    config.transport = static_cast<std::int16_t>(transport);
}

void FlowTest::BreakInternet() {
    std::ofstream(folder_ / "Network.sms", std::ios::trunc) << NetworkFile(deadPort_);
    program_->Files().Configuration().ResetConfig(1);
    PointWebSites("http://127.0.0.1:" + std::to_string(deadPort_));
}

void FlowTest::RunEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // processEvents spends at most 10 ms per round, so the elapsed time is checked often; the loop
    // runs the full duration whether or not events arrive.
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void FlowTest::OnNextPump(std::function<void()> action) {
    PumpAction() = std::move(action);
}

}  // namespace ondapost::app
