/*
 * Runs one session with the gateway. It connects over the configured transport (a Teletel modem or
 * the Internet), offers the other transport when connecting fails, then logs in, and after each
 * step checks whether the program is quitting or an update rule must end it. Transports are
 * switched through a settings transport, which SetSettingsTransport replaces and which defaults to
 * one that writes the configuration. SetExit replaces the function that ends the process.
 * RunWithCurrentFiles repeats an operation once when the result check brought a newer master file.
 */
#include "app/gateway_session.h"

#include <QCoreApplication>
#include <QObject>
#include <cstdlib>

#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/quitting.h"
#include "app/strings.h"
#include "app/update/runtime_update.h"
#include "transport/gateway/result_messages.h"
#include "transport/modem/modem_devices.h"
#include "transport/modem/tapi_connection.h"

using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::protocol;

namespace ondapost::app {
namespace {

// Default end of the process: let the window see the quit, then end.
void EndProcess(int exitCode) {
    // Without an application object there is no event loop to let run, so the process ends at
    // once.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::quit();
        QCoreApplication::processEvents();
    }
    std::exit(exitCode);
}

}  // namespace

// Without a settings page: the configuration's transport, saved at once.
class GatewaySession::DefaultSettingsTransport : public SettingsTransport {
  public:
    explicit DefaultSettingsTransport(ProgramFiles& files) : files_(files) {}
    // A modem counts as available when at least one modem device is found.
    bool ModemAvailable() override { return !FindModemDevices(kMaxModemDevices).empty(); }
    bool SwitchTransport(int transport) override {
        files_.Config().transport = static_cast<std::int16_t>(transport);
        // Returns whether the configuration was saved; TransportFallback goes on whatever this
        // returns.
        return files_.SaveConfig();
    }
    void ShowCredits() override {}

  private:
    ProgramFiles& files_;
};

GatewaySession::GatewaySession(Person& person, ProgramStatus& status, ProgramFiles& files)
    : person_(person),
      status_(status),
      files_(files),
      defaultSettings_(std::make_unique<DefaultSettingsTransport>(files)),
      exit_(EndProcess) {
    // The default settings transport is used until a settings page sets its own.
    settings_ = defaultSettings_.get();
    gateway_.SetLanguage(CurrentLanguage());
    // A modem line that ends between two operations reaches the program through its event loop.
    modemEvents_ = std::make_unique<QObject>();
    // The notifier only queues the delivery, which then runs from the event loop. Qt drops the
    // queued call once modemEvents_, its context, is destroyed with the session.
    gateway_.modem().SetPendingEventsNotifier([this, context = modemEvents_.get()] {
        QMetaObject::invokeMethod(
            context, [this] { gateway_.modem().DeliverPendingEvents(); }, Qt::QueuedConnection);
    });
}

GatewaySession::~GatewaySession() = default;

void GatewaySession::SetSettingsTransport(SettingsTransport* settings) {
    // Null restores the default settings transport.
    settings_ = settings != nullptr ? settings : defaultSettings_.get();
}

void GatewaySession::SetExit(ExitFunction exit) {
    // An empty function restores EndProcess.
    exit_ = exit ? std::move(exit) : EndProcess;
}

int GatewaySession::ConnectConfigured() {
    AppConfig& config = files_.Config();
    if (config.transport == kTransportTeletel) {
        // ConnectTeletel may pick another access point. Its index is written back into the
        // configuration, which ConnectAndIdentify saves after a successful connection.
        int accessPoint = config.accessPointIndex;
        const int result = gateway_.ConnectTeletel(config.modemName, config.outsideLinePrefix,
                                                   files_.runtimeFiles().network.c_str(),
                                                   &accessPoint, status_.ProgressNotices());
        config.accessPointIndex = static_cast<std::int16_t>(accessPoint);
        return result;
    }
    bool proxy = config.proxyMode != 0;
    // The 16-bit field holds ports above 32767 as negative numbers: read it unsigned.
    const int port = static_cast<std::uint16_t>(config.gatewayPort);
    const int result = gateway_.ConnectInternet(config.gatewayHost, port, &proxy);
    // ConnectInternet may change the proxy choice, and the new choice is kept in the
    // configuration.
    config.proxyMode = proxy ? 1 : 0;
    return result;
}

int GatewaySession::ConnectAndLogin(int* credits) {
    lastLogin_ = ConnectAndIdentify(credits);
    return lastLogin_;
}

int GatewaySession::ConnectAndIdentify(int* credits) {
    // After the person's own cancel the status bar already says so: nothing is offered or
    // told as if the gateway had failed.
    const int cancelsBefore = cancels_;
    // A value of cancels_ different from the one at the start means the person cancelled during
    // this call.
    const auto cancelled = [&] { return cancels_ != cancelsBefore; };
    if (!Quitting()) {
        status_.SetStatus(ids::kConnecting);
        status_.SetProgress(1);
    }
    // After a failed connection, the loop tries again only when the person accepts the other
    // transport. It therefore ends on success, on a refusal, on a cancel, or when AfterResultCheck
    // ends the program.
    for (;;) {
        const int result = ConnectConfigured();
        if (!AfterResultCheck(result))
            return result;
        if (result == kResultOk)
            break;
        if (cancelled())
            return result;
        status_.SetStatus(ids::kSendFailed);
        status_.SetProgress(-1);
        if (!TransportFallback(result, files_.Config().transport))
            return result;
    }
    // Saved only after a connection succeeds, so the access point and proxy choice it found are
    // kept.
    files_.SaveConfig();
    status_.SetProgress(5);
    status_.SetStatus(ids::kIdentifying);

    AccountIdentity identity;
    identity.userId = files_.Config().userId;
    identity.userPassword = files_.Config().password;
    int result = 0;
    // The login runs with the master file version the program holds, and runs once more with the
    // new version after an update.
    const bool goOn = RunWithCurrentFiles(
        [&](unsigned masterFileVersion) {
            identity.masterFileVersion = masterFileVersion;
            return gateway_.Login(identity, credits);
        },
        &result);
    if (!goOn)
        return result;
    // kResultLoginSecondKind also counts as logged in here, after AfterResultCheck has given the
    // update rules their chance at it.
    if (result == kResultOk || result == kResultLoginSecondKind) {
        status_.SetProgress(10);
        return result;
    }
    // A failed login disconnects first; when the program is ending or the person cancelled, no
    // failure is shown.
    if (!AfterResultCheck(gateway_.Disconnect()) || cancelled())
        return result;
    status_.SetStatus(ids::kSendFailed);
    status_.SetProgress(-1);
    person_.MessageBox(IdentificationFailureText(result), BoxIcon::Warning, BoxButtons::Ok);
    return result;
}

bool GatewaySession::RunWithCurrentFiles(
    const std::function<int(unsigned masterFileVersion)>& operation, int* result) {
    const unsigned before = files_.MasterFileVersion();
    *result = operation(before);
    if (!AfterResultCheck(*result))
        return false;
    // Any result other than kResultNewVersion is final.
    if (*result != kResultNewVersion)
        return true;
    // The update ran inside the check. Only a new master file can change the gateway's
    // answer; without one (or without the line, cut meanwhile) the operation ends with 50.
    const unsigned after = files_.MasterFileVersion();
    if (after == before || !gateway_.connected())
        return true;
    // While this is set, AfterResultCheck does not pass a repeated kResultNewVersion to the update
    // rules, so the second run cannot start another update.
    filesJustUpdated_ = true;
    *result = operation(after);
    const bool goOn = AfterResultCheck(*result);
    filesJustUpdated_ = false;
    return goOn;
}

QString GatewaySession::IdentificationFailureText(int result) {
    // A kResultNewVersion that reaches this point means the files could not be brought up to date.
    const QString reason =
        result == kResultNewVersion ? FilesNotUpdatedText() : Text(ids::kLoginFailed);
    return ResultMessageText(result) + QStringLiteral("\n\n") + reason;
}

bool GatewaySession::AfterResultCheck(int result) {
    // A quit request always ends the session here, with exit code 1.
    if (Quitting()) {
        ending_ = true;
        exit_(1);
        return false;
    }
    // Only these results go to the update rules, and only when rules are set. Rules that handle a
    // result end the program.
    const bool updateResult = result == kResultProgramObsolete ||
                              result == kResultLoginSecondKind ||
                              (result == kResultNewVersion && !filesJustUpdated_);
    if (updateResult && updateRules_ != nullptr && updateRules_->HandleResult(result)) {
        // The quit on the way out closes the windows: their closing rules must not ask.
        ending_ = true;
        exit_(1);
        return false;
    }
    return true;
}

bool GatewaySession::TransportFallback(int result, int transport) {
    QString text = ResultMessageText(result) + QStringLiteral("\n\n");
    // From Teletel, the person is asked whether to switch to the Internet.
    if (transport == kTransportTeletel) {
        text += Text(ids::kTeletelFailed);
        if (person_.MessageBox(text, BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes)
            return false;
        settings_->SwitchTransport(kTransportInternet);
        return true;
    }
    text += Text(ids::kInternetFailed);
    // From the Internet, Teletel is offered only when a modem is available; otherwise the failure
    // is only reported.
    if (!settings_->ModemAvailable()) {
        person_.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    text += QStringLiteral("\n\n") + Text(ids::kTryTeletel);
    if (person_.MessageBox(text, BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes)
        return false;
    settings_->SwitchTransport(kTransportTeletel);
    return true;
}

QStringList GatewaySession::ModemNames() {
    // The table is zero-filled and holds up to kMaxModemDevices names. Only the first `count`
    // entries are read, each as a NUL-terminated Windows-1252 string.
    char names[kMaxModemDevices][kModemNameSize] = {};
    const int count = gateway_.modem().ListModems(names, kMaxModemDevices);
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(FromWindows1252(names[i]));
    return list;
}

}  // namespace ondapost::app
