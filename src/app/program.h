// Program: what the main window owns for the whole run, without its widgets.
//
// It composes the parts the flows are handed (ProgramFiles, ProgramStatus, GatewaySession
// and the Person), and keeps the main window's own services: the menus' state, the account
// web page and help, the cancel button, closing, the start-up check and the language switch.
// The main window plugs in through MainWindow.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/account/account_page.h"
#include "app/account/account_state.h"
#include "app/journal/provider_receipts.h"
#include "app/person.h"
#include "app/program_parts.h"
#include "app/seams.h"

namespace ondapost::app {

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
    // The three account items above are shown: not while an SMPP provider's account sends,
    // which is neither created, activated nor recharged here.
    bool operatorAccount = true;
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

    // --- The parts the flows are handed.
    Person& person() { return person_; }
    ProgramFiles& Files() { return files_; }
    ProgramStatus& Status() { return status_; }
    GatewaySession& Session() { return session_; }
    ExchangeParts Exchange() { return {person_, status_, session_, files_, notices_}; }
    DeliveryNotices& Notices() { return notices_; }
    PersonAndFiles Records() { return {person_, files_}; }

    // --- The main window (not owned; null: none).
    void SetMainWindow(MainWindow* window) { mainWindow_ = window; }

    // True from the start to the end of an exchange, boxes shown in between included, and
    // while the gateway client waits on any call.
    bool ExchangeUnderWay() const;
    MenuCommands AvailableCommands() const;

    // --- Main window services.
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
    // Listens for the provider's receipts while its account is the active one (the desktop
    // program: after the start-up check and each change of account).
    void SyncReceiptListener();
    ProviderReceipts& Receipts() { return receipts_; }

  private:
    Person& person_;
    // Declared before the session, whose gateway client uses them until it ends.
    ProgramFiles files_;
    ProgramStatus status_;
    GatewaySession session_;
    DeliveryNotices notices_;
    ProviderReceipts receipts_{files_, status_, notices_};
    MainWindow* mainWindow_ = nullptr;
};

}  // namespace ondapost::app
