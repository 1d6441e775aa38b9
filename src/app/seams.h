// Where the parts that other work fills in plug into the program's behaviour.
#pragma once

#include <functional>

namespace ondapost::app {

enum class AccountMode { Creation = 0, Activation = 1 };

// The version and runtime file update rules, handed the gateway results that concern them
// (38, 3 and 50) after any gateway operation.
class UpdateRules {
  public:
    virtual ~UpdateRules() = default;
    // True when the program must end (a mandatory new version, a replaced program file...).
    virtual bool HandleResult(int result) = 0;
};

// The settings page as the gateway exchanges see it: the transport fallback, and the last
// known balance after an exchange that learnt it.
class SettingsTransport {
  public:
    virtual ~SettingsTransport() = default;
    // Whether the settings found a modem on the machine.
    virtual bool ModemAvailable() = 0;
    // Sets the page's transport (1 Internet, 2 modem), marks the page changed and saves the
    // settings; false when saving failed.
    virtual bool SwitchTransport(int transport) = 0;
    // Shows the configuration's last known credits.
    virtual void ShowCredits() = 0;
};

// What the main window does for the start-up check besides talking to the person.
class MainWindow {
  public:
    virtual ~MainWindow() = default;
    // The advert banner picks an advert.
    virtual void PickAdvert() = 0;
    // Runs the account dialog modally (the program's account-dialog-open flag is handled by
    // the program around this call).
    virtual void RunAccountDialog(AccountMode mode) = 0;
    // The settings page reloads from the configuration.
    virtual void ReloadSettingsPage() = 0;
    // The directory, journal and groups pages and the group send page's recipients reload.
    virtual void RefreshDataPages() = 0;
};

// Ends the process with the exit code; tests inject one that records the call and returns.
using ExitFunction = std::function<void(int exitCode)>;

}  // namespace ondapost::app
