// The gateway session: the one gateway client, connect-and-identify over the configured
// transport, the check after every gateway result (the update rules, ending the process), the
// run of an operation again after new runtime files and the offer of the other transport.
// The settings page (SettingsTransport) and the update rules (UpdateRules) plug in here.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/person.h"
#include "app/program_files.h"
#include "app/program_status.h"
#include "app/seams.h"
#include "transport/gateway/gateway_client.h"

class QObject;

namespace ondapost::app {

class GatewaySession {
  public:
    GatewaySession(Person& person, ProgramStatus& status, ProgramFiles& files);
    ~GatewaySession();
    GatewaySession(const GatewaySession&) = delete;
    GatewaySession& operator=(const GatewaySession&) = delete;

    transport::GatewayClient& Gateway() { return gateway_; }
    const transport::GatewayClient& Gateway() const { return gateway_; }

    // Seams (none owned; null restores the default).
    void SetUpdateRules(UpdateRules* rules) { updateRules_ = rules; }
    void SetSettingsTransport(SettingsTransport* settings);
    void SetExit(ExitFunction exit);
    SettingsTransport& Settings() { return *settings_; }

    // True once a check after a gateway result has decided to end the process.
    bool Ending() const { return ending_; }

    // The person's cancels of an exchange (the status bar's "Annuler", answered Yes), counted
    // so that a flow can tell a call the person cut short from a refusal: compare the count
    // before and after the call.
    void NoteCancel() { ++cancels_; }
    int CancelCount() const { return cancels_; }

    // Connects over the configured transport (with the fallback) and logs in; 1 or 3 mean
    // identified. A login that met a runtime file update which brought new files logs in again
    // (RunWithCurrentFiles). `credits` may be null.
    int ConnectAndLogin(int* credits);
    // The result of the last ConnectAndLogin, 0 before any: a refusal before any gateway
    // contact, an unreachable gateway and a refused identification end a command differently.
    int LastLoginResult() const { return lastLogin_; }
    // Connects once over the configured transport (Teletel with the progress notices, or the
    // Internet with the proxy flag written back into the configuration); no AfterResultCheck.
    int ConnectConfigured();
    // Runs after every gateway operation. Ends the process when quitting, or when the update
    // rules ask for it. False only when the exit was injected and returned: the caller stops.
    bool AfterResultCheck(int result);
    // Runs one operation that carries the master file version (a login, an account creation,
    // a reading of the account: `operation` gets the version, read afresh), then the check
    // after it. When the gateway found the runtime files obsolete (50) and the update that the
    // check ran brought a new master file, the operation runs once more on the same
    // connection, so that it goes on; a second 50 is not updated again. `*result` is the last
    // operation's result. False when the check ended the program: the caller stops.
    bool RunWithCurrentFiles(const std::function<int(unsigned masterFileVersion)>& operation,
                             int* result);
    // The warning after a failed identification: the result's message, then kLoginFailed ("wrong
    // account or password"), or, for 50, that the runtime files could not be brought up to
    // date.
    static QString IdentificationFailureText(int result);
    // Offers the other transport after a failed connect; true when the person accepted and
    // the settings now name it (the caller connects again).
    bool TransportFallback(int result, int transport);
    // The names of the modems the telephony layer finds (the creation mode dialog's list).
    QStringList ModemNames();

  private:
    class DefaultSettingsTransport;

    int ConnectAndIdentify(int* credits);

    Person& person_;
    ProgramStatus& status_;
    ProgramFiles& files_;
    // The context of the modem's queued call-event deliveries; it outlives gateway_, whose
    // modem may still notify while it ends a call.
    std::unique_ptr<QObject> modemEvents_;
    transport::GatewayClient gateway_;
    bool ending_ = false;
    // Set while an operation runs again after an update: its 50 runs no second update.
    bool filesJustUpdated_ = false;
    int lastLogin_ = 0;
    int cancels_ = 0;
    UpdateRules* updateRules_ = nullptr;
    SettingsTransport* settings_ = nullptr;
    std::unique_ptr<SettingsTransport> defaultSettings_;
    ExitFunction exit_;
};

}  // namespace ondapost::app
