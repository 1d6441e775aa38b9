// Connect-and-identify against the local gateway: the combined warning, the transport
// fallback both ways, the cancel button and closing while a call waits on each transport, and
// the results that reach the update rules.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <fstream>

#include "app/language.h"
#include "app/quitting.h"
#include "app/support/flow_fixture.h"
#include "app/support/stub_settings.h"
#include "app/update/runtime_update.h"
#include "platform/registry.h"
#include "platform/waits.h"
#include "transport/http/web_site.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

using Progress = std::vector<std::pair<int, bool>>;

class RecordingRules : public UpdateRules {
  public:
    bool HandleResult(int result) override {
        results.push_back(result);
        return quit;
    }
    bool quit = false;
    std::vector<int> results;
};

// A listening socket that never answers: an HTTP request to it waits until its bound.
class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Real waits for the tests that cut a wait short: a minute of silence must not be sat through.
class RealWaits {
  public:
    RealWaits() { SetTimeScale(1.0); }
    ~RealWaits() { SetTimeScale(0); }
};

class ConnectTest : public FlowTest {
  protected:
    // Once the login is under way, `action` runs from the pump while it waits.
    void DuringLogin(std::function<void()> action) {
        person_.onStatus = [this, action](const QString& status) {
            if (status == Text(ids::kIdentifying))
                OnNextPump(action);
        };
    }
};

TEST_F(ConnectTest, IdentifiesWithStatusAndProgress) {
    UseAccount("demo", "demo", 1);
    int credits = 0;
    EXPECT_EQ(program_->Session().ConnectAndLogin(&credits), 1);
    EXPECT_EQ(credits, 100);
    EXPECT_TRUE(program_->Session().Gateway().loggedIn());
    EXPECT_EQ(person_.statuses, (QStringList{Text(ids::kConnecting), Text(ids::kIdentifying)}));
    EXPECT_EQ(person_.progress, (Progress{{1, true}, {5, true}, {10, true}}));
}

TEST_F(ConnectTest, RefusedLoginShowsTheCombinedWarning) {
    UseAccount("demo", "faux", 1);
    person_.Expect(ids::kLoginFailed);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 16);
    EXPECT_EQ(person_.boxes.back().text,
              QString::fromUtf8("Compte ou mot de passe incorrect.\n\nErreur d'identification : "
                                "compte utilisateur ou mot de passe incorrect."));
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_EQ(person_.statuses.back(), Text(ids::kSendFailed));
    EXPECT_EQ(person_.progress.back(), std::make_pair(-1, false));
}

TEST_F(ConnectTest, FailedInternetOffersTheModem) {
    StartModem();
    UseAccount("demo", "demo", 1);
    BreakInternet();
    person_.Expect(ids::kTryTeletel, BoxAnswer::Yes);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_TRUE(person_.boxes[0].text.contains(Text(ids::kInternetFailed)));
    EXPECT_EQ(person_.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(program_->Files().Config().transport, 2);
    EXPECT_EQ(program_->Session().Gateway().transport(), 2);
    ConfigHolder saved;
    ASSERT_TRUE(saved.LoadConfig());
    EXPECT_EQ(saved.Config().transport, 2) << "the settings are saved with the new transport";
}

TEST_F(ConnectTest, FailedModemOffersTheInternet) {
    UseAccount("demo", "demo", 2);  // no modem of that name is there
    person_.Expect(ids::kTeletelFailed, BoxAnswer::Yes);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(program_->Files().Config().transport, 1);
    EXPECT_EQ(program_->Session().Gateway().transport(), 1);
}

TEST_F(ConnectTest, DeclinedOrImpossibleFallbackReturnsTheFailure) {
    StubSettings settings;
    program_->Session().SetSettingsTransport(&settings);
    UseAccount("demo", "demo", 1);
    BreakInternet();
    // No modem: the failure is only told.
    person_.Expect(ids::kInternetFailed);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 10);
    EXPECT_EQ(person_.boxes.back().buttons, BoxButtons::Ok);
    EXPECT_FALSE(person_.boxes.back().text.contains(Text(ids::kTryTeletel)));

    settings.modem = true;
    person_.Expect(ids::kTryTeletel, BoxAnswer::No);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 10);
    EXPECT_TRUE(settings.switched.empty());
    EXPECT_EQ(program_->Files().Config().transport, 1);
}

// After the person's own cancel the status bar says so, and nothing more: no login-failure
// warning (the scripted person fails the test on any box not expected).
TEST_F(ConnectTest, CancelDuringATcpWait) {
    UseAccount("demo", "demo", 1);
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});
    DuringLogin([this] { program_->OnCancelButton(); });
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    const int result = program_->Session().ConnectAndLogin(nullptr);
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 12) << "the cancel ended the wait, not its bound";
    EXPECT_EQ(person_.boxes.size(), 1U);
    EXPECT_EQ(person_.statuses.back(), Text(ids::kCancelling));
    EXPECT_EQ(person_.progress.back(), std::make_pair(-1, false));
    EXPECT_FALSE(program_->Session().Gateway().connected());

    // A refusal after it is told as before: the cancel belonged to its own exchange.
    program_->Files().Config().password[0] = 'x';
    person_.Expect(ids::kLoginFailed);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 16);
}

TEST_F(ConnectTest, CancelDuringAnHttpLogin) {
    UseAccount("demo", "demo", 1);
    program_->Files().Config().proxyMode = 1;
    DuringLogin([this] { program_->OnCancelButton(); });
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    const int result = program_->Session().ConnectAndLogin(nullptr);
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 3);
    EXPECT_TRUE(program_->Session().Gateway().useHttp());
    EXPECT_EQ(person_.boxes.size(), 1U);
    EXPECT_EQ(person_.statuses.back(), Text(ids::kCancelling));
    EXPECT_FALSE(program_->Session().Gateway().connected());
}

TEST_F(ConnectTest, CancelDuringAnHttpWait) {
    RealWaits real;
    StubSettings settings;
    program_->Session().SetSettingsTransport(&settings);
    UseAccount("demo", "demo", 1);
    program_->Files().Config().proxyMode = 1;
    SilentServer silent;
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kFrenchWebSiteValue, silent.root().c_str());
    OnNextPump([this] { program_->OnCancelButton(); });
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 10);
    EXPECT_LT(timer.elapsed(), 20000) << "the cancel ended the transfer";
    EXPECT_FALSE(program_->Session().Gateway().connected());
    // Cancelled while connecting: the other way is not offered.
    EXPECT_EQ(person_.boxes.size(), 1U);
    EXPECT_TRUE(settings.switched.empty());
    EXPECT_EQ(person_.statuses.back(), Text(ids::kCancelling));
}

TEST_F(ConnectTest, CancelDuringAModemWait) {
    RealWaits real;
    StartModem();
    UseAccount("demo", "demo", 2);
    DuringLogin([this] { program_->OnCancelButton(); });
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    modem_->Inject({gateway_sim::ModemFaultKind::kSilentCommand, 1});
    QElapsedTimer timer;
    timer.start();
    EXPECT_NE(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_LT(timer.elapsed(), 20000) << "the cancel ended the wait";
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_EQ(person_.boxes.size(), 1U) << "no login-failure warning after a cancel";
}

TEST_F(ConnectTest, ClosingDuringAnExchangeEndsTheProcessWhenTheCallReturns) {
    UseAccount("demo", "demo", 1);
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});
    std::optional<CloseDecision> decision;
    DuringLogin([this, &decision] { decision = program_->ConfirmClose(); });
    person_.Expect(ids::kQuitDuringExchange, BoxAnswer::Yes);
    program_->Session().ConnectAndLogin(nullptr);
    EXPECT_EQ(decision, std::optional<CloseDecision>(CloseDecision::Close));
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(exits_, std::vector<int>{1});
    EXPECT_FALSE(program_->Session().Gateway().connected());
    // Nothing more is shown once quitting.
    const auto shown = person_.statuses.size();
    program_->Status().SetStatus(ids::kConnecting);
    EXPECT_EQ(person_.statuses.size(), shown);
}

TEST_F(ConnectTest, AnsweringNoToClosingLeavesTheExchangeRunning) {
    UseAccount("demo", "demo", 1);
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});
    std::optional<CloseDecision> decision;
    DuringLogin([this, &decision] { decision = program_->ConfirmClose(); });
    person_.Expect(ids::kQuitDuringExchange, BoxAnswer::No);
    // The login goes on waiting, up to its bound.
    person_.Expect(ids::kLoginFailed);
    EXPECT_NE(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(decision, std::optional<CloseDecision>(CloseDecision::KeepOpen));
    EXPECT_FALSE(Quitting());
    EXPECT_TRUE(exits_.empty());
    // Without an exchange, closing asks nothing.
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_EQ(program_->ConfirmClose(), CloseDecision::Close);
}

// The language menu and the account dialog would make the pages or use the gateway client
// under a running exchange: refused from its start to its end, boxes between calls included.
TEST_F(ConnectTest, LanguageAndAccountCommandsWaitForTheEndOfAnExchange) {
    SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    UseAccount("demo", "", 1);  // not activated: the account items are offered
    EXPECT_EQ(program_->AvailableCommands(), (MenuCommands{true, true, false, true}));
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});
    std::vector<MenuCommands> during;
    std::vector<LanguageChange> switches;
    const auto tryCommands = [&] {
        during.push_back(program_->AvailableCommands());
        switches.push_back(program_->ChangeLanguage(kLanguageEnglish));
        program_->RunAccountDialog(AccountMode::Activation);
    };
    DuringLogin(tryCommands);                                       // the gateway client waits
    person_.Expect(ids::kLoginFailed, BoxAnswer::Ok, tryCommands);  // between two calls

    program_->Status().SetExchangeUnderWay(true);
    EXPECT_NE(program_->Session().ConnectAndLogin(nullptr), 1);
    program_->Status().SetExchangeUnderWay(false);

    const MenuCommands none{false, false, false, false};
    EXPECT_EQ(during, (std::vector<MenuCommands>{none, none}));
    EXPECT_EQ(switches, (std::vector<LanguageChange>{LanguageChange::Busy, LanguageChange::Busy}));
    EXPECT_EQ(CurrentLanguage(), kLanguageFrench);
    EXPECT_TRUE(window_.dialogs.empty());
    EXPECT_EQ(person_.pagesEnabled, (std::vector<bool>{false, true}));

    EXPECT_EQ(program_->AvailableCommands(), (MenuCommands{true, true, false, true}));
    program_->RunAccountDialog(AccountMode::Activation);
    EXPECT_EQ(window_.dialogs, std::vector<AccountMode>{AccountMode::Activation});
    EXPECT_EQ(program_->ChangeLanguage(kLanguageEnglish), LanguageChange::Switched);
    SetLanguageModuleFolder(QString());
}

TEST_F(ConnectTest, VersionAndFileResultsReachTheUpdateRules) {
    RecordingRules rules;
    program_->Session().SetUpdateRules(&rules);
    UseAccount("demo", "demo", 1);
    program_->Files().Config().proxyMode = 1;  // over HTTP, where a result can be forced as it is
    const auto force = [this](int result) {
        gateway_.web().ForceResult(gateway_sim::web_command::kLogin, result);
    };

    // 3 is a successful login of the second kind: a newer program exists.
    gateway_sim::VersionRules newer;
    newer.newest_program_version = 131;
    gateway_.state().SetVersionRules(newer);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 3);
    EXPECT_EQ(rules.results, std::vector<int>{3});
    program_->Session().Gateway().Logout();
    program_->Session().Gateway().Disconnect();
    gateway_.state().SetVersionRules({});

    // 50 with rules that brought nothing new: the login failed because the files could not
    // be brought up to date, not because of the password.
    force(50);
    person_.Expect(0);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 50);
    EXPECT_EQ(person_.boxes.back().text,
              ResultMessageText(50) + QStringLiteral("\n\n") + FilesNotUpdatedText());
    EXPECT_EQ(rules.results, (std::vector<int>{3, 50}));
    EXPECT_TRUE(exits_.empty());

    // 38 with rules that ask to quit: the process ends, nothing more is shown.
    rules.quit = true;
    force(38);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 38);
    EXPECT_EQ(rules.results, (std::vector<int>{3, 50, 38}));
    EXPECT_EQ(exits_, std::vector<int>{1});
    // The windows that the end of the process closes ask nothing on their way.
    EXPECT_EQ(program_->ConfirmClose(), CloseDecision::Ending);
}

}  // namespace
}  // namespace ondapost::app
