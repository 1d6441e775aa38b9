/*
 * Wires the Person, files, status and gateway session together and serves the main window's
 * commands. Most commands consult ExchangeUnderWay, which joins the status flag, the gateway
 * client's busy state and any provider exchange, and refuse actions that would disturb a running
 * exchange. StartupCheck loads the configuration and provider settings, warns about unreadable
 * files, and picks an account dialog mode from what loaded. Both StartupCheck and RunAccountDialog
 * end by syncing the receipt listener, so it follows the active account.
 */
#include "app/program.h"

#include <QCoreApplication>

#include "app/account/provider_texts.h"
#include "app/language.h"
#include "app/quitting.h"
#include "app/send/provider_link.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {

Program::Program(Person& person, RuntimeFiles files)
    : person_(person),
      files_(std::move(files)),
      status_(person),
      session_(person, status_, files_) {}

Program::~Program() = default;

// The file path is shown as local 8-bit text.
bool Program::Create() {
    if (files_.ReloadCountries())
        return true;
    person_.MessageBox(Text(ids::kFileNotFound) + QStringLiteral(" : ") +
                           QString::fromLocal8Bit(files_.runtimeFiles().operators.c_str()),
                       BoxIcon::Stop, BoxButtons::Ok);
    return false;
}

bool Program::ExchangeUnderWay() const {
    return status_.ExchangeStarted() || session_.Gateway().busy() || ProviderExchangeUnderWay();
}

MenuCommands Program::AvailableCommands() const {
    return MenuCommandsFor(files_.State(), ExchangeUnderWay());
}

void Program::OpenAccountWebPage() {
    app::OpenAccountWebPage(person_, files_.Config());
}

void Program::OpenHelp() {
    person_.OpenHelpPage(QStringLiteral("Help_%1/Index.html").arg(QLatin1String(CurrentCode())));
}

// Example: with an exchange under way, create, activate and language are all false. Recharge
// follows only the account state, and the operator items are hidden only for a provider account.
MenuCommands MenuCommandsFor(AccountState state, bool exchangeUnderWay) {
    MenuCommands commands;
    commands.createAccount = CanCreateOrActivate(state) && !exchangeUnderWay;
    commands.activateAccount = commands.createAccount;
    commands.rechargeAccount = CanRecharge(state);
    commands.language = !exchangeUnderWay;
    commands.operatorAccount = state != AccountState::Provider;
    return commands;
}

void Program::OnCancelButton() {
    if (person_.MessageBox(Text(ids::kCancelQuestion), BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes)
        return;
    // Order matters: the cancel is noted, then a provider session is told to stop, then the
    // gateway line is cut. When AfterResultCheck returns false, nothing more is shown.
    session_.NoteCancel();
    RequestProviderStop();  // a provider's session ends its wait; nothing when none runs
    if (!session_.AfterResultCheck(session_.Gateway().Disconnect()))
        return;
    status_.SetStatus(ids::kCancelling);
    // While quitting, the progress pane is left as it is.
    if (!Quitting())
        status_.SetProgress(-1);
}

CloseDecision Program::ConfirmClose() {
    // A process already ending closes without any box.
    if (session_.Ending())
        return CloseDecision::Ending;
    transport::GatewayClient& gateway = session_.Gateway();
    // With nothing connected, busy or running for a provider, the window closes without a
    // question.
    if (!gateway.connected() && !gateway.busy() && !ProviderExchangeUnderWay())
        return CloseDecision::Close;
    if (person_.MessageBox(Text(ids::kQuitDuringExchange), BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes)
        return CloseDecision::KeepOpen;
    SetQuitting();
    RequestProviderStop();
    // A call may still be waiting below us: a logout now would interleave with its exchange,
    // so the line is only cut; the waiting call returns its failure and the check after it
    // ends the process.
    gateway.Disconnect();
    return CloseDecision::Close;
}

LanguageChange Program::ChangeLanguage(int languageId) {
    const int before = CurrentLanguage();
    // Masked like SwitchLanguage, so an id that differs only in its upper bits counts as
    // unchanged.
    if ((languageId & 0x3FF) == before)
        return LanguageChange::Unchanged;
    if (ExchangeUnderWay())
        return LanguageChange::Busy;
    // The result is not used. Comparing the language before and after tells a refusal (module
    // missing) apart from a failed registry write, which still switched.
    SwitchLanguage(languageId);  // false also when only the registry write failed
    if (CurrentLanguage() == before)
        return LanguageChange::Refused;
    // The gateway is told of the new language only after an actual switch.
    session_.Gateway().SetLanguage(CurrentLanguage());
    return LanguageChange::Switched;
}

void Program::RunAccountDialog(AccountMode mode) {
    if (mainWindow_ == nullptr || ExchangeUnderWay())
        return;
    status_.SetAccountDialogOpen(true);
    mainWindow_->RunAccountDialog(mode);
    status_.SetAccountDialogOpen(false);
    mainWindow_->ReloadSettingsPage();
    SyncReceiptListener();
}

void Program::SyncReceiptListener() {
    // The callback is set again on each sync; it captures this and refreshes the pages only while
    // a window is attached.
    receipts_.SetJournalChanged([this] {
        if (mainWindow_ != nullptr)
            mainWindow_->RefreshDataPages();
    });
    receipts_.Sync();
}

void Program::StartupCheck() {
    if (mainWindow_ != nullptr)
        mainWindow_->PickAdvert();
    OpenOutcome outcome;
    const bool loaded = files_.LoadConfig(&outcome);
    if (files_.ConfigUnreadable()) {
        const std::string path = UserDataPath(kConfigFileName);
        person_.MessageBox(
            UnreadableFileText(DataFileKind::Configuration, path, outcome) +
                QStringLiteral("\n\n") +
                QCoreApplication::translate(
                    "DataFiles",
                    "Ce que vous enregistrerez ensuite ira dans un nouveau fichier ; celui-ci sera "
                    "alors gardé sous le nom « %1 ».")
                    .arg(QString::fromUtf8(UnreadableConfigPath(path).c_str())),
            BoxIcon::Warning, BoxButtons::Ok);
    }
    ProviderReadResult provider;
    if (!files_.LoadProvider(&provider)) {
        person_.MessageBox(ProviderFileFaultText(UserDataPath(kProviderFileName), provider),
                           BoxIcon::Warning, BoxButtons::Ok);
    }
    // Branch order: a provider account skips creation and activation. A missing configuration or
    // empty user id gets the first-start notice and the creation dialog. A stored password only
    // reloads the page. Otherwise activation runs.
    if (files_.ActiveKind() == AccountKind::Provider) {
        // Nothing of the operator's account creation applies to a provider's.
        if (mainWindow_ != nullptr)
            mainWindow_->ReloadSettingsPage();
    } else if (!loaded || files_.Config().userId[0] == '\0') {
        person_.MessageBox(Text(ids::kFirstStartNotice), BoxIcon::Information, BoxButtons::Ok);
        RunAccountDialog(AccountMode::Creation);
    } else if (files_.Config().password[0] != '\0') {
        if (mainWindow_ != nullptr)
            mainWindow_->ReloadSettingsPage();
    } else {
        RunAccountDialog(AccountMode::Activation);
    }
    // Without a main window, neither the pages nor the receipt listener are touched.
    if (mainWindow_ != nullptr) {
        mainWindow_->RefreshDataPages();
        SyncReceiptListener();
    }
}

}  // namespace ondapost::app
