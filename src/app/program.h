// Program: what the main window owns and offers for the whole run, without its widgets.
//
// It holds the configuration record, the directory and send report files, the one gateway
// client and the parsed Operators tree, and offers the services every page uses: status and
// progress, connect-and-identify, the check after every gateway result, the transport
// fallback, the country list, the account web page, cancel and closing, and the start-up
// check. It speaks to the person only through Person; the main window (MainWindow), the
// settings page (SettingsTransport) and the update rules (UpdateRules) plug in through seams.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/account/account_state.h"
#include "app/person.h"
#include "app/recipients/recipient_notices.h"
#include "app/seams.h"
#include "contacts/automation.h"
#include "data/runtime/runtime_paths.h"
#include "data/userdata/config_file.h"
#include "data/userdata/directory.h"
#include "data/userdata/send_report.h"
#include "data/xml/xml_tree.h"
#include "platform/progress.h"
#include "transport/gateway/gateway_client.h"

class QObject;

namespace ondapost::app {

// Where the runtime files are read, relative to the program folder (the current directory).
struct RuntimeFiles {
    std::string operators = data::kOperatorsFilePath;
    std::string network = data::kNetworkFilePath;
    std::string master = data::kMasterFilePath;
};

// The outcome of a confirmation to close the main window.
enum class CloseDecision {
    Close,     // nothing ran, or the person confirmed (quitting is then set)
    KeepOpen,  // the person answered No
    Ending,    // the program is ending on its own (a check after a gateway result): close
               // at once, asking nothing
};

// What a language switch did.
enum class LanguageChange {
    Unchanged,  // the language was already in use: nothing to rebuild
    Switched,   // the texts now come from the new module: rebuild the widgets, run StartupCheck
    Refused,    // its module is missing: nothing changed, nothing to say
    Busy,       // a gateway exchange is under way: the pages that run it must stay
};

// The main window's commands that can be chosen now. Those that run an exchange or make the
// pages again wait for the end of any exchange under way; help, the account web page and
// quitting stay available.
struct MenuCommands {
    bool createAccount = false;    // "Créer un nouveau compte"
    bool activateAccount = false;  // "Activer le compte"
    bool rechargeAccount = false;  // "Recharger mon compte sur Internet..."
    bool language = false;         // "English", "Français"
    bool operator==(const MenuCommands&) const = default;
};
MenuCommands MenuCommandsFor(AccountState state, bool exchangeUnderWay);

class Program {
  public:
    explicit Program(Person& person, RuntimeFiles files = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Parses the Operators file. On failure shows "Fichier introuvable : <file>" with a stop
    // icon and returns false: the program must not start.
    bool Create();

    // --- What the program owns.
    Person& person() { return person_; }
    data::AppConfig& Config() { return config_.Config(); }
    data::ConfigHolder& Configuration() { return config_; }
    // Saves the configuration; an unreadable file in its place is kept aside first.
    bool SaveConfig();
    // Whether the start-up check found a configuration file that it could not read (and that
    // no save has replaced since): nothing may then be saved in its place for nothing.
    bool ConfigUnreadable() const { return configUnreadable_; }
    data::DirectoryFile& Directory() { return directory_; }
    data::SendReportFile& SendReport() { return sendReport_; }
    transport::GatewayClient& Gateway() { return gateway_; }
    data::CXMLTree& Countries() { return countries_; }
    // Re-parses the Operators file (after an update of it); false keeps the previous tree.
    bool ReloadCountries();
    const RuntimeFiles& runtimeFiles() const { return files_; }
    AccountState State() const { return AccountStateOf(config_.Config()); }
    // "*/FILEVERSION" of the master file, read afresh; 0 when missing or unreadable.
    unsigned MasterFileVersion() const;

    // --- Recipients: where MS Outlook is reached (null: nowhere) and the views' notices.
    contacts::AutomationHost* Automation() const { return automation_; }
    void SetAutomation(contacts::AutomationHost* host) { automation_ = host; }
    RecipientNotices& Notices() { return notices_; }

    // --- Seams (none owned; null restores the default).
    void SetMainWindow(MainWindow* window) { mainWindow_ = window; }
    void SetUpdateRules(UpdateRules* rules) { updateRules_ = rules; }
    void SetSettingsTransport(SettingsTransport* settings);
    void SetExit(ExitFunction exit);
    SettingsTransport& Settings() { return *settings_; }

    // --- Status bar.
    // Ignored while quitting; an empty text shows as " ".
    void SetStatus(int stringId);
    void SetStatus(const QString& text);
    // Ignored while quitting. Negative: hides the bar, the percentage and the cancel button.
    // Otherwise clamped to 100; the cancel button shows unless the value exceeds 99 or the
    // account dialog is open.
    void SetProgress(int percent);
    void SetAccountDialogOpen(bool open) { accountDialogOpen_ = open; }
    bool accountDialogOpen() const { return accountDialogOpen_; }
    // The part of the bar a send run gives to the current message (lower..upper percent).
    void SetProgressSubRange(int lower, int upper);
    // One progress notice of the modem link or the line protocol (the ProgressMessage).
    void OnProgressNotice(std::uint32_t code, std::string_view text);
    // A sink that hands every notice to OnProgressNotice (given to ConnectTeletel and Send).
    platform::ProgressSink ProgressNotices();

    // --- Gateway exchanges.
    // A page or dialog starts (true) or ends (false) a gateway exchange: the navigation tree
    // and the page are disabled meanwhile, and so are the commands that would start another
    // exchange or make the pages again under the running one.
    void SetExchangeUnderWay(bool underWay);
    // True from the start to the end of an exchange, boxes shown in between included, and
    // while the gateway client waits on any call.
    bool ExchangeUnderWay() const { return exchangeUnderWay_ || gateway_.busy(); }
    MenuCommands AvailableCommands() const { return MenuCommandsFor(State(), ExchangeUnderWay()); }
    // True once a check after a gateway result has decided to end the process.
    bool Ending() const { return ending_; }

    // Connects over the configured transport (with the fallback) and logs in; 1 or 3 mean
    // identified. A login that met a runtime file update which brought new files logs in again
    // (RunWithCurrentFiles). `credits` may be null.
    int ConnectAndLogin(int* credits);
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

    // --- Main window services.
    // The country list: "<Autre pays>" then "name [code]" for each country of the tree.
    QStringList CountryEntries();
    // The index of the first entry whose code after "[" is `code`; 0 ("<Autre pays>") and
    // false when none is.
    static bool SelectCountry(const QStringList& entries, const QString& code, int* index);
    // The names of the modems the telephony layer finds (the creation mode dialog's list).
    QStringList ModemNames();
    // The "Recharger" action: opens the account page of the gateway's web site.
    void OpenAccountWebPage();
    // The help command: opens "Help_<code>/Index.html".
    void OpenHelp();
    // The status bar's cancel button.
    void OnCancelButton();
    // Closing the window: during an exchange asks first; on Yes sets quitting, logs out and
    // disconnects. The unsaved settings question is the window's own next step. While the
    // process ends after a gateway result (the windows close on the way), asks nothing.
    CloseDecision ConfirmClose();
    // The start-up check, at the first paint and after a language switch. A configuration
    // file that is there but cannot be read is left as it is, and the person told so.
    void StartupCheck();
    // The "&Langue" menu: switches the language (and the gateway's web site with it). Refused
    // during an exchange, whose pages the switch would destroy.
    LanguageChange ChangeLanguage(int languageId);
    // Runs the account dialog through the main window with the dialog-open flag set, then
    // reloads the settings page. Nothing during an exchange: the gateway client is taken.
    void RunAccountDialog(AccountMode mode);

  private:
    class DefaultSettingsTransport;

    Person& person_;
    RuntimeFiles files_;
    data::ConfigHolder config_;
    data::DirectoryFile directory_;
    data::SendReportFile sendReport_;
    // The context of the modem's queued call-event deliveries; it outlives gateway_, whose
    // modem may still notify while it ends a call.
    std::unique_ptr<QObject> modemEvents_;
    transport::GatewayClient gateway_;
    data::CXMLTree countries_;
    bool accountDialogOpen_ = false;
    bool exchangeUnderWay_ = false;
    bool ending_ = false;
    bool configUnreadable_ = false;
    int subRangeLower_ = 0;
    int subRangeUpper_ = 100;
    // Set while an operation runs again after an update: its 50 runs no second update.
    bool filesJustUpdated_ = false;
    MainWindow* mainWindow_ = nullptr;
    UpdateRules* updateRules_ = nullptr;
    SettingsTransport* settings_ = nullptr;
    std::unique_ptr<SettingsTransport> defaultSettings_;
    ExitFunction exit_;
    contacts::AutomationHost* automation_ = contacts::SystemAutomationHost();
    RecipientNotices notices_;
};

// The query of the account web page: "<userId>&SMS" then each password character's code plus
// kAccountPageOffset in three decimal digits.
std::string AccountPageQuery(const char* userId, const char* password);
inline constexpr unsigned kAccountPageOffset = 17;

}  // namespace ondapost::app
