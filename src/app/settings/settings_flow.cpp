/*
 * Drives the settings page without its widgets, between the form, the configuration held by the
 * program files and the gateway session. Any fill of the form is done with `filling_` set, so the
 * widget events it triggers are not taken for edits; real edits set one of three flags, which
 * `HasChanges`, the enabling and `Save` read. `Save` checks the page's values before any exchange,
 * then, when the account changed, connects (offering the other transport), logs in, modifies the
 * account, logs out and disconnects before copying the new values into the configuration and
 * saving it. The identification flow connects with the page's transport, reads the entered account
 * from the gateway, replaces the stored account with it and reloads the page. `busy_`, set by
 * `BeginExchange` and cleared by `EndExchange`, turns controls off for the length of an exchange.
 */
#include "app/settings/settings_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/account/account_page.h"
#include "app/account/country_number.h"
#include "app/fields/field_refusal.h"
#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/recipients/outlook_display.h"
#include "app/strings.h"
#include "data/runtime/network_file.h"
#include "data/runtime/runtime_values.h"
#include "platform/bounded_text.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::data;
using namespace ondapost::protocol;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Longest host taken from the Network file into the gateway host fields; a 50-character address
// keeps its first 39 characters.
constexpr std::size_t kGatewayHostMaxLength = 39;

}  // namespace

// The connection refreshes the Outlook check box whenever the notices object reports a change,
// from this page or another, and is kept so the destructor can cut it. The provider flow exists
// only when a provider form is given; every later use tests `provider_` first.
SettingsFlow::SettingsFlow(ExchangeParts program, SettingsForm& form, ProviderForm* provider)
    : person_(program.person),
      status_(program.status),
      session_(program.session),
      files_(program.files),
      form_(form),
      outlookDisplay_(QObject::connect(&files_.Notices(), &RecipientNotices::outlookDisplayChanged,
                                       [this] { ShowOutlookDisplay(); })) {
    if (provider != nullptr)
        provider_ = std::make_unique<ProviderSettingsFlow>(person_, files_, *provider);
}

SettingsFlow::~SettingsFlow() {
    // The lambda captures `this`, so it must not run once the flow is gone.
    QObject::disconnect(outlookDisplay_);
}

// The list fills run under `filling_` so any change events they raise do not mark a transport
// edit; `modemCount_` then drives `ModemAvailable` and the modem controls.
void SettingsFlow::Initialise() {
    filling_ = true;
    accountChanged_ = signatureChanged_ = transportChanged_ = false;
    const QStringList modems = session_.ModemNames();
    modemCount_ = static_cast<int>(modems.size());
    form_.SetModems(modems);
    if (!modems.isEmpty())
        form_.SetModemName(modems.front());
    form_.SetCountryEntries(files_.CountryEntries());
    filling_ = false;
    ApplyEnabling();
}

// --- Edits kept across a remaking of the page.

std::optional<SettingsDraft> SettingsFlow::Draft() const {
    // Without any flag and with the provider part unchanged there is nothing to carry, and the
    // remade page shows the configuration alone.
    if (!HasChanges())
        return std::nullopt;
    SettingsDraft draft;
    // All eight text fields are kept whether changed or not; the three flags copied below decide
    // what a later Save stores.
    for (const SettingsField field :
         {SettingsField::UserId, SettingsField::LastName, SettingsField::FirstNames,
          SettingsField::Mobile, SettingsField::CountryCode, SettingsField::Email,
          SettingsField::Signature, SettingsField::OutsideLinePrefix})
        draft.fields[field] = form_.Field(field);
    draft.countryIndex = form_.CountryIndex();
    draft.modemName = form_.ModemName();
    draft.transport = form_.Transport();
    draft.proxyMode = form_.ProxyMode();
    draft.mobileUnlocked = form_.MobileUnlocked();
    // The provider's values travel only when its part was changed, so otherwise the remade page
    // keeps what the provider flow's own Restore showed.
    if (provider_ && provider_->changed())
        draft.provider = provider_->Typed();
    draft.accountChanged = accountChanged_;
    draft.signatureChanged = signatureChanged_;
    draft.transportChanged = transportChanged_;
    return draft;
}

void SettingsFlow::RestoreDraft(const SettingsDraft& draft) {
    // The setters' events are ignored while filling, so the flags are set from the draft
    // afterwards instead of by those events.
    filling_ = true;
    for (const auto& [field, text] : draft.fields)
        form_.SetField(field, text);
    form_.SetCountryIndex(draft.countryIndex);
    form_.SetModemName(draft.modemName);
    form_.SetTransport(draft.transport);
    form_.SetProxyMode(draft.proxyMode);
    form_.SetMobileUnlocked(draft.mobileUnlocked);
    if (draft.provider && provider_)
        provider_->RestoreEdits(*draft.provider);
    filling_ = false;
    accountChanged_ = draft.accountChanged;
    signatureChanged_ = draft.signatureChanged;
    transportChanged_ = draft.transportChanged;
    ApplyEnabling();
}

// --- Enabling.

SettingsControls SettingsFlow::Controls() const {
    SettingsControls controls;
    // Personal fields need a user id, an active account and no exchange; with an empty user id
    // they and the mobile stay off even on an active account.
    const bool active = files_.State() == AccountState::Active;
    const bool modem = modemCount_ > 0;
    controls.busy = busy_;
    controls.recharge = active;
    controls.personal = !form_.Field(SettingsField::UserId).isEmpty() && active && !busy_;
    // The mobile field also needs the unlock box, which `OnMobileUnlockToggled` only leaves ticked
    // after a Yes.
    controls.mobile = controls.personal && form_.MobileUnlocked();
    controls.providerAccount = files_.ActiveKind() == AccountKind::Provider;
    controls.identify = !busy_ && !controls.providerAccount;
    controls.signature = controls.providerAccount && !busy_;
    controls.outlook = app::OutlookReachable(files_) && !busy_;
    controls.internet = !busy_;
    controls.modem = modem && !busy_;
    // Modem fields need at least one modem and the modem transport; the proxy box applies only to
    // the Internet transport.
    controls.modemFields = modem && form_.Transport() == kTransportTeletel && !busy_;
    controls.proxy = form_.Transport() != kTransportTeletel && !busy_;
    // The operator's gateway and how it is reached do not apply to a provider's account.
    if (controls.providerAccount)
        controls.internet = controls.modem = controls.modemFields = controls.proxy = false;
    // Save and Restore stay off both without edits and during an exchange.
    controls.saveRestore = HasChanges() && !busy_;
    return controls;
}

void SettingsFlow::ApplyEnabling() {
    form_.EnableControls(Controls());
}

// Every control that reads `busy_` goes off before the status says an exchange is under way; each
// path must end with `EndExchange` or clear `busy_` itself.
void SettingsFlow::BeginExchange() {
    busy_ = true;
    ApplyEnabling();
    status_.SetExchangeUnderWay(true);
}

void SettingsFlow::EndExchange() {
    busy_ = false;
    ApplyEnabling();
    status_.SetExchangeUnderWay(false);
}

// --- Edits.

void SettingsFlow::OnAccountFieldEdited() {
    // Fills done by the flow itself are not edits.
    if (filling_)
        return;
    accountChanged_ = true;
    ApplyEnabling();
}

void SettingsFlow::OnSignatureEdited() {
    if (filling_)
        return;
    signatureChanged_ = true;
    ApplyEnabling();
}

void SettingsFlow::OnTransportEdited() {
    if (filling_)
        return;
    transportChanged_ = true;
    ApplyEnabling();
}

// Any value other than the modem transport becomes Internet, so 0 or 3 both select Internet; the
// flag is set here because the fill's own event is ignored.
void SettingsFlow::SetTransport(int transport) {
    filling_ = true;
    form_.SetTransport(transport == kTransportTeletel ? kTransportTeletel : kTransportInternet);
    filling_ = false;
    transportChanged_ = true;
    ApplyEnabling();
}

// The page's modem and prefix are read and stored with the new transport, then the file is saved
// with no gateway exchange; the flag is cleared since the configuration now matches. A refused
// modem name or prefix returns false with the page showing the new transport and the flag still
// set.
bool SettingsFlow::SwitchTransport(int transport) {
    SetTransport(transport);
    TransportChoice choice;
    if (!ReadTransport(true, &choice))
        return false;
    StoreTransport(choice);
    transportChanged_ = false;
    const bool saved = files_.SaveConfig();
    ApplyEnabling();
    return saved;
}

void SettingsFlow::OnMobileUnlockToggled(bool checked) {
    if (filling_)
        return;
    // Ticking needs a Yes; any other answer unticks the box under `filling_`, so the untick is not
    // taken for a new toggle. Clearing asks nothing.
    if (checked && person_.MessageBox(Text(ids::kUnlockMobileQuestion), BoxIcon::Warning,
                                      BoxButtons::YesNo) != BoxAnswer::Yes) {
        filling_ = true;
        form_.SetMobileUnlocked(false);
        filling_ = false;
    }
    ApplyEnabling();
}

void SettingsFlow::OnOutlookToggled(bool checked) {
    if (filling_)
        return;
    // The choice goes to the program files at once, not through the flags, so it needs no Save.
    SetOutlookShown(files_, checked);
    ApplyEnabling();
}

void SettingsFlow::ShowOutlookDisplay() {
    filling_ = true;
    form_.SetOutlookShown(OutlookShown(files_));
    filling_ = false;
    // Refills the box under `filling_` so the program's own update is not taken for the person's
    // toggle.
    ApplyEnabling();  // the address book's folder may have come or gone
}

// Provider edits set the provider flow's own flag, which `HasChanges` and `Draft` read.
void SettingsFlow::OnProviderEdited() {
    if (filling_ || !provider_)
        return;
    provider_->OnEdited();
    ApplyEnabling();
}

void SettingsFlow::OnRecharge() {
    OpenAccountWebPage(person_, files_.Config());
}

// --- Country and number synchronisation.

void SettingsFlow::OnMobileEdited() {
    // Each of the three country and number edits marks the account changed, then lets
    // `countryNumber_`, which holds the address of `filling_`, bring the other half in line.
    if (filling_)
        return;
    accountChanged_ = true;
    countryNumber_.MobileChanged();
    ApplyEnabling();
}

void SettingsFlow::OnCountryCodeEdited() {
    if (filling_)
        return;
    accountChanged_ = true;
    countryNumber_.CountryCodeChanged();
    ApplyEnabling();
}

void SettingsFlow::OnCountrySelected() {
    if (filling_)
        return;
    accountChanged_ = true;
    countryNumber_.CountrySelected();
    ApplyEnabling();
}

// --- Restore.

void SettingsFlow::ShowCredits() {
    // A provider's balance is not known to us: its account is kept on its own site.
    const int credits = files_.ActiveKind() == AccountKind::Provider ? -1 : files_.Config().credits;
    // A negative count shows as "?": 12 shows "12", 0 shows "0", and -1 (always the case for a
    // provider account) shows "?".
    form_.ShowCredits(credits < 0 ? QStringLiteral("?") : QString::number(credits));
}

// When the file cannot be loaded the page keeps its values and flags; the provider part and the
// Network file are still applied. Each successful load unticks the mobile unlock.
void SettingsFlow::Restore() {
    AppConfig& config = files_.Config();
    if (files_.Configuration().LoadConfig()) {
        filling_ = true;
        form_.SetField(SettingsField::UserId, FromWindows1252(config.userId));
        form_.SetField(SettingsField::LastName, FromWindows1252(config.lastName));
        form_.SetField(SettingsField::FirstNames, FromWindows1252(config.firstNames));
        form_.SetField(SettingsField::Email, FromWindows1252(config.email));
        form_.SetField(SettingsField::Mobile, FromWindows1252(config.mobileNumber));
        form_.SetField(SettingsField::Signature, FromWindows1252(config.signature));
        countryNumber_.ShowCountry(FromWindows1252(config.countryCode));
        form_.SetTransport(config.transport == kTransportTeletel ? kTransportTeletel
                                                                 : kTransportInternet);
        form_.SetModemName(FromWindows1252(config.modemName));
        form_.SetField(SettingsField::OutsideLinePrefix, FromWindows1252(config.outsideLinePrefix));
        form_.SetProxyMode(config.proxyMode != 0);
        form_.SetMobileUnlocked(false);
        form_.SetOutlookShown(OutlookShown(files_));
        filling_ = false;
        accountChanged_ = signatureChanged_ = transportChanged_ = false;
        ShowCredits();
        ApplyEnabling();
    }
    // Runs after the account fill so the credits and enabling reflect the provider part's state.
    if (provider_) {
        provider_->Restore();
        ShowCredits();
        ApplyEnabling();
    }
    // The gateway's address follows the Network file, whatever the configuration said.
    const NetworkFile network = ReadNetworkFile(files_.runtimeFiles().network.c_str());
    if (network.hasAddress) {
        const std::string host(network.address,
                               std::min(std::strlen(network.address), kGatewayHostMaxLength));
        platform::CopyBounded(config.gatewayHost, host);
        platform::CopyBounded(config.gatewayHost2, host);
    }
    if (network.hasPort) {
        // Stored in a 16-bit field; ports above 32767 wrap here and are read back unsigned in
        // `Connect`.
        config.gatewayPort = static_cast<std::int16_t>(network.port);
        config.gatewayPort2 = static_cast<std::int16_t>(network.port);
    }
}

// --- Save.

bool SettingsFlow::ReadField(SettingsField field, std::string* out) {
    // False when the field's text cannot be taken; the person is given to the reader for any
    // message.
    return ReadFieldText(person_, form_, field, out);
}

// On a refusal the page is left as typed. On success the cleaned values are shown under
// `filling_`, so they do not mark a new account edit.
bool SettingsFlow::CheckAccount(PersonalFields* account) {
    if (!ReadPersonalFields(personalFields_, person_, files_.Countries(), account))
        return false;
    // The cleaned values replace the typed ones; the number's country becomes the page's.
    filling_ = true;
    ShowPersonalFields(personalFields_, *account);
    countryNumber_.ShowCountry(FromWindows1252(account->countryCode));
    filling_ = false;
    return true;
}

// The transport always comes from the page; with `fromPage` false the modem, prefix and proxy are
// the configuration's, so a Save without transport edits connects with the stored ones.
bool SettingsFlow::ReadTransport(bool fromPage, TransportChoice* choice) {
    const AppConfig& config = files_.Config();
    choice->transport =
        form_.Transport() == kTransportTeletel ? kTransportTeletel : kTransportInternet;
    if (!fromPage) {
        choice->modemName = config.modemName;
        choice->prefix = config.outsideLinePrefix;
        choice->proxy = config.proxyMode != 0;
        return true;
    }
    QString refused;
    if (!ToWindows1252(form_.ModemName(), &choice->modemName, &refused)) {
        person_.MessageBox(UnsupportedCharacterText(refused), BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    if (!ReadField(SettingsField::OutsideLinePrefix, &choice->prefix))
        return false;
    // Converted text is cut to the stored fields' limits, e.g. a modem name longer than
    // `kSettingsModemLimit` keeps its first `kSettingsModemLimit` bytes.
    choice->modemName.resize(std::min<std::size_t>(choice->modemName.size(), kSettingsModemLimit));
    choice->prefix.resize(std::min<std::size_t>(choice->prefix.size(), kSettingsPrefixLimit));
    choice->proxy = form_.ProxyMode();
    return true;
}

// Changes the configuration in memory only; callers save the file.
void SettingsFlow::StoreTransport(const TransportChoice& choice) {
    AppConfig& config = files_.Config();
    config.transport = static_cast<std::int16_t>(choice.transport);
    platform::CopyBounded(config.modemName, choice.modemName);
    platform::CopyBounded(config.outsideLinePrefix, choice.prefix);
    config.proxyMode = choice.proxy ? 1 : 0;
}

int SettingsFlow::Connect(const TransportChoice& choice) {
    AppConfig& config = files_.Config();
    GatewayClient& gateway = session_.Gateway();
    // The modem path passes the stored access point in and keeps the one the client returns; the
    // Internet path keeps the proxy flag the connection found. Both touch only the configuration
    // in memory.
    if (choice.transport == kTransportTeletel) {
        int accessPoint = config.accessPointIndex;
        const int result = gateway.ConnectTeletel(choice.modemName.c_str(), choice.prefix.c_str(),
                                                  files_.runtimeFiles().network.c_str(),
                                                  &accessPoint, status_.ProgressNotices());
        config.accessPointIndex = static_cast<std::int16_t>(accessPoint);
        return result;
    }
    bool proxy = choice.proxy;
    // Read back unsigned so a port stored as -25536 is used as 40000.
    const int port = static_cast<std::uint16_t>(config.gatewayPort);
    const int result = gateway.ConnectInternet(config.gatewayHost, port, &proxy);
    config.proxyMode = proxy ? 1 : 0;
    return result;
}

// Loops until a connection succeeds, the session stops the program's course, the person cancels or
// the fallback is declined. The fallback stores the other transport in the configuration, which is
// why the choice is read back from it.
bool SettingsFlow::ConnectWithFallback(TransportChoice* choice) {
    const int cancels = session_.CancelCount();
    for (;;) {
        const int result = Connect(*choice);
        if (!session_.AfterResultCheck(result))
            return false;
        if (result == kResultOk)
            return true;
        EndExchange();
        // The person cancelled: the other transport is not offered.
        if (session_.CancelCount() != cancels)
            return false;
        if (!session_.TransportFallback(result, choice->transport))
            return false;
        // The fallback stored the other transport: connect again with it.
        const AppConfig& config = files_.Config();
        choice->transport = config.transport;
        choice->modemName = config.modemName;
        choice->prefix = config.outsideLinePrefix;
        choice->proxy = config.proxyMode != 0;
        BeginExchange();
    }
}

bool SettingsFlow::Save() {
    // A provider-only change is saved without any gateway exchange; the other edits go on after
    // it.
    if (provider_ && provider_->changed()) {
        if (!provider_->Save())
            return false;
        ShowCredits();
        ApplyEnabling();
        if (!accountChanged_ && !signatureChanged_ && !transportChanged_)
            return true;
    }
    BeginExchange();
    TransportChoice choice;
    // Transport and signature are read before connecting so a refused value stops the save with
    // nothing sent.
    if (!ReadTransport(transportChanged_, &choice)) {
        EndExchange();
        return false;
    }
    std::string signature;
    if (signatureChanged_ && !ReadField(SettingsField::Signature, &signature)) {
        EndExchange();
        return false;
    }
    status_.SetProgress(-1);
    status_.SetStatus(QString());

    AppConfig& config = files_.Config();
    GatewayClient& gateway = session_.Gateway();
    Person& person = person_;
    bool numberChanged = false;
    int modifyResult = kResultOk;
    if (accountChanged_) {
        PersonalFields account;
        if (!CheckAccount(&account)) {
            EndExchange();
            return false;
        }
        status_.SetProgress(1);
        status_.SetStatus(ids::kConnecting);
        // The count before the exchange tells later steps whether the person cancelled during it.
        const int cancels = session_.CancelCount();
        if (!ConnectWithFallback(&choice)) {
            if (busy_)
                EndExchange();
            // After a cancel the status bar already says so, and only then is it left as it is.
            if (session_.CancelCount() == cancels)
                status_.SetStatus(QString());
            status_.SetProgress(-1);
            return false;
        }
        status_.SetProgress(5);
        status_.SetStatus(ids::kIdentifying);
        AccountIdentity identity;
        identity.userId = config.userId;
        identity.userPassword = config.password;
        int credits = 0;
        int login = 0;
        // The session supplies the master file version to the login; `login` receives its result.
        const bool goOn = session_.RunWithCurrentFiles(
            [&](unsigned masterFileVersion) {
                identity.masterFileVersion = masterFileVersion;
                return gateway.Login(identity, &credits);
            },
            &login);
        if (!goOn)
            return false;
        if (!IsLoggedIn(login)) {
            if (!session_.AfterResultCheck(gateway.Disconnect()))
                return false;
            // After the person's own cancel the status bar already says so.
            if (session_.CancelCount() == cancels) {
                person.MessageBox(GatewaySession::IdentificationFailureText(login),
                                  BoxIcon::Warning, BoxButtons::Ok);
                status_.SetStatus(QString());
            }
            EndExchange();
            status_.SetProgress(-1);
            return false;
        }
        status_.SetProgress(10);
        config.credits = credits;
        // A language of zero is replaced by the current one before the request is built, so the
        // holder always carries a nonzero language.
        if (ReadInteger(config.language) == 0)
            platform::CopyBounded(config.language, std::to_string(CurrentLanguage()));

        status_.SetStatus(ids::kModifyingAccount);
        AccountChanges changes;
        changes.identity = identity;
        changes.holder = RequestHolder(account, ReadInteger(config.language));
        changes.accountOption1 = config.accountOption1;
        changes.accountOption2 = config.accountOption2;
        // A refused modification does not stop the logout and disconnect; only a result the
        // session rejects does.
        modifyResult = gateway.ModifyAccount(changes);
        if (!session_.AfterResultCheck(modifyResult))
            return false;

        status_.SetProgress(90);
        status_.SetStatus(ids::kDisconnecting);
        if (!session_.AfterResultCheck(gateway.Logout()))
            return false;
        if (!session_.AfterResultCheck(gateway.Disconnect()))
            return false;
        // The configuration's details change only when the gateway accepted them; the number is
        // compared before it is overwritten.
        if (modifyResult == kResultOk) {
            platform::CopyBounded(config.lastName, account.lastName);
            platform::CopyBounded(config.firstNames, account.firstNames);
            platform::CopyBounded(config.email, account.email);
            numberChanged =
                account.mobile != config.mobileNumber || account.countryCode != config.countryCode;
            platform::CopyBounded(config.mobileNumber, account.mobile);
            platform::CopyBounded(config.countryCode, account.countryCode);
        }
    }
    // Signature and transport are stored even when the account change was refused.
    if (signatureChanged_)
        platform::CopyBounded(config.signature, signature);
    if (transportChanged_)
        StoreTransport(choice);
    // A new number gets a new password from the gateway: the account is no longer active.
    if (numberChanged)
        platform::CopyBounded(config.password, std::string());
    files_.SaveConfig();
    ShowCredits();
    // The account flag stays set only after a refused change, so those edits can be saved again;
    // an accepted change clears it.
    accountChanged_ = accountChanged_ && modifyResult != kResultOk;
    signatureChanged_ = transportChanged_ = false;
    status_.SetStatus(QString());
    status_.SetProgress(100);
    if (modifyResult != kResultOk) {
        person.MessageBox(ResultMessageText(modifyResult) + QStringLiteral("\n\n") +
                              Text(ids::kAccountChangeFailed),
                          BoxIcon::Warning, BoxButtons::Ok);
    }
    status_.SetProgress(-1);
    EndExchange();
    // A new number's password is unknown, so identification is offered at once.
    if (numberChanged)
        RunIdentification();
    return true;
}

// --- Identification.

void SettingsFlow::OnIdentify() {
    // Ignored while an exchange runs, since the button is also turned off then.
    if (busy_)
        return;
    RunIdentification();
}

// The dialog starts with the page's user id and the stored password; a cancelled dialog changes
// nothing. The entered values are converted and cut to their limits before any connection.
void SettingsFlow::RunIdentification() {
    const AppConfig& before = files_.Config();
    const std::optional<Identification> entered = form_.RunIdentification(
        form_.Field(SettingsField::UserId), FromWindows1252(before.password));
    if (!entered)
        return;
    std::string account;
    std::string password;
    QString refused;
    if (!ToWindows1252(entered->account, &account, &refused) ||
        !ToWindows1252(entered->password, &password, &refused)) {
        person_.MessageBox(UnsupportedCharacterText(refused), BoxIcon::Warning, BoxButtons::Ok);
        return;
    }
    account.resize(std::min<std::size_t>(account.size(), kIdentificationAccountLimit));
    password.resize(std::min(password.size(), kPasswordMaxLength));
    TransportChoice choice;
    if (!ReadTransport(true, &choice))
        return;

    AppConfig& config = files_.Config();
    GatewayClient& gateway = session_.Gateway();
    Person& person = person_;
    status_.SetProgress(1);
    status_.SetStatus(ids::kConnecting);
    BeginExchange();
    // After the person's own cancel the status bar already says so: nothing more is offered
    // or told.
    const int cancels = session_.CancelCount();
    const auto cancelled = [&] { return session_.CancelCount() != cancels; };
    for (;;) {
        const int result = Connect(choice);
        // Saved after each attempt so the access point or proxy flag found is kept even if later
        // steps fail.
        files_.SaveConfig();
        if (!session_.AfterResultCheck(result))
            return;
        if (result == kResultOk)
            break;
        EndExchange();
        if (cancelled()) {
            status_.SetProgress(-1);
            return;
        }
        if (!session_.TransportFallback(result, choice.transport)) {
            status_.SetProgress(-1);
            status_.SetStatus(QString());
            return;
        }
        // A fallback reloads only the transport and proxy; the modem and prefix stay the page's.
        choice.transport = config.transport;
        choice.proxy = config.proxyMode != 0;
        BeginExchange();
    }

    status_.SetProgress(5);
    status_.SetStatus(ids::kIdentifying);
    AccountIdentity identity;
    // Points into the local strings, which outlive the calls below.
    identity.userId = account.c_str();
    identity.userPassword = password.c_str();
    int credits = 0;
    AccountDetails details;
    int result = 0;
    const bool goOn = session_.RunWithCurrentFiles(
        [&](unsigned masterFileVersion) {
            identity.masterFileVersion = masterFileVersion;
            return gateway.GetAccountInfo(identity, &credits, &details);
        },
        &result);
    if (!goOn)
        return;
    if (!IsLoggedIn(result)) {
        if (!session_.AfterResultCheck(gateway.Disconnect()))
            return;
        if (!cancelled()) {
            person.MessageBox(GatewaySession::IdentificationFailureText(result), BoxIcon::Warning,
                              BoxButtons::Ok);
            status_.SetStatus(QString());
        }
        status_.SetProgress(-1);
        EndExchange();
        return;
    }
    status_.SetProgress(90);
    status_.SetStatus(QString());
    if (!session_.AfterResultCheck(gateway.Disconnect()))
        return;
    status_.SetProgress(100);
    // The stored account is replaced entirely from the gateway's answer: the signature is cleared
    // and the options and language are the account's.
    platform::CopyBounded(config.userId, account);
    platform::CopyBounded(config.password, password);
    platform::CopyBounded(config.lastName, details.lastName);
    platform::CopyBounded(config.firstNames, details.firstName);
    platform::CopyBounded(config.email, details.email);
    platform::CopyBounded(config.mobileNumber, details.mobileNumber);
    platform::CopyBounded(config.countryCode, details.countryPrefix);
    platform::CopyBounded(config.signature, std::string());
    config.accountOption1 = details.accountOption1;
    config.accountOption2 = details.accountOption2;
    platform::CopyBounded(config.language, std::to_string(details.language));
    // The page's transport and modem (the proxy flag is the one the connection found).
    config.transport = static_cast<std::int16_t>(choice.transport);
    platform::CopyBounded(config.modemName, choice.modemName);
    platform::CopyBounded(config.outsideLinePrefix, choice.prefix);
    config.credits = credits;
    files_.SaveConfig();
    ShowCredits();
    accountChanged_ = signatureChanged_ = transportChanged_ = false;
    // `busy_` is cleared before `Restore` so it reloads the just-saved file and the enabling after
    // it turns the controls back on.
    busy_ = false;
    Restore();
    status_.SetProgress(-1);
    status_.SetExchangeUnderWay(false);
    ApplyEnabling();
}

}  // namespace ondapost::app
