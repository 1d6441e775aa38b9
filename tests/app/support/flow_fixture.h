// The program's flows against the whole local gateway, in-process: its TCP and web sides, and
// its modem on a pseudo-terminal once a test starts it. Each test gets a data folder, a
// network file naming the gateway's ports, a scripted person, a scripted account form and a
// main window that runs the account dialog on that form.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/account_flow.h"
#include "app/account/account_form.h"
#include "app/program.h"
#include "app/support/scripted_person.h"
#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/web/local_web_gateway.h"

namespace ondapost::app {

inline constexpr char kFlowModemName[] = "Modem de test";
inline constexpr char kFlowMobile[] = "+33698765432";

class ScriptedForm : public AccountForm {
  public:
    QString Field(AccountField field) const override {
        const auto found = fields.find(field);
        return found != fields.end() ? found->second : QString();
    }
    void SetField(AccountField field, const QString& text) override { fields[field] = text; }
    void SetCountryEntries(const QStringList& list) override { entries = list; }
    int CountryIndex() const override { return index; }
    void SetCountryIndex(int value) override { index = value; }
    void EnableControls(const AccountControls& value) override { controls = value; }
    void Focus(AccountField field) override { focus = field; }
    std::optional<CreationModeChoice> RunCreationMode(const CreationModePreset& preset) override {
        ++creationModeRuns;
        presetSeen = preset;
        return choice;
    }
    void Close(bool accepted) override { closed = accepted; }

    std::map<AccountField, QString> fields;
    QStringList entries;
    int index = -1;
    AccountControls controls;
    std::optional<AccountField> focus;
    std::optional<CreationModeChoice> choice;  // nothing: the dialog is cancelled
    std::optional<CreationModePreset> presetSeen;
    int creationModeRuns = 0;
    std::optional<bool> closed;
};

class ScriptedMainWindow : public MainWindow {
  public:
    void PickAdvert() override { ++adverts; }
    void RunAccountDialog(AccountMode mode) override {
        dialogs.push_back(mode);
        if (onDialog)
            onDialog(mode);
    }
    void ReloadSettingsPage() override { ++settingsReloads; }
    void RefreshDataPages() override { ++dataRefreshes; }

    int adverts = 0;
    std::vector<AccountMode> dialogs;
    int settingsReloads = 0;
    int dataRefreshes = 0;
    std::function<void(AccountMode)> onDialog;
};

// Its members are public so that the pump hook (a plain function) can act on the test.
class FlowTest : public ::testing::Test {
  public:
    FlowTest();
    ~FlowTest() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the modem on its pseudo-terminal (registered as kFlowModemName).
    void StartModem();
    // The password the gateway sent to `mobile`; empty when none came.
    std::string PasswordOnThePhone(const std::string& mobile = kFlowMobile);
    // Fills the creation form with a valid new account.
    void FillForm(ScriptedForm& form, const char* userId = "rdupre");
    // Makes the configuration an account of the gateway's (demo) or a given one.
    void UseAccount(const char* userId, const char* password, int transport);
    // Points the network file's TCP port (and the web sites) at nothing that answers.
    void BreakInternet();
    // Runs pending Qt events for `milliseconds`.
    static void RunEvents(int milliseconds);

    // Runs once from the pump hook during the next wait of a gateway call.
    static void OnNextPump(std::function<void()> action);

    std::filesystem::path folder_;
    gateway_sim::LocalWebGateway gateway_;
    std::unique_ptr<gateway_sim::PtyModem> modem_;
    ScriptedPerson person_;
    std::unique_ptr<Program> program_;
    ScriptedMainWindow window_;
    std::vector<int> exits_;  // the injected exit's calls
    int deadPort_ = 0;
};

}  // namespace ondapost::app
