/*
 * Drives the account dialog in two modes: creating an account on the gateway, then activating it
 * with the password the user has received. Form events enter through the On* handlers. Each
 * exchange sets exchangeRunning_ through DisableForExchange and clears it through EndExchange, and
 * Controls reads that flag to decide what the form enables. Connections go through
 * ConnectWithFallback, gateway requests run inside session_.RunWithCurrentFiles, and each result
 * passes AfterResultCheck, which decides whether the flow goes on. A successful creation saves the
 * identity and switches mode_ to Activation, so the same flow then accepts OnActivate.
 */
#include "app/account/account_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/account/country_number.h"
#include "app/account/provider_texts.h"
#include "app/fields/field_refusal.h"
#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/strings.h"
#include "app/update/runtime_update.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/user_data_path.h"
#include "platform/bounded_text.h"
#include "platform/registry.h"
#include "platform/waits.h"
#include "transport/gateway/result_messages.h"
#include "transport/http/url_encoding.h"
#include "transport/http/web_site.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::protocol;

namespace ondapost::app {
namespace {

// Appended to the gateway's web site address for the current language, with the encoded user id as
// its query argument.
constexpr char kResendPasswordPath[] = "/websms/resendpwd.html";
// The "%1" is filled with the current language code through QString::arg.
constexpr char kAccountCreatedPage[] = "Help_%1/AccountCreated.html";
constexpr std::size_t kReferrerCodeSize = 21;

// The buffer is 21 octets, so the code is at most 20 characters plus the NUL.
std::string ReferrerCode() {
    char code[kReferrerCodeSize] = "";
    // On a failed read the buffer is emptied again, so the result is "" whatever the read left in
    // it.
    if (!ReadRegistryString(HKEY_LOCAL_MACHINE, kProgramKey, kReferrerCodeValue, code, sizeof code))
        code[0] = '\0';
    return code;
}

// The page a created account's message names, with its one "%s" replaced by the language
// code; the gateway's text is never used as a format.
QString WelcomeAddress(const QString& message) {
    QString address = message;
    // Only the first "%s" is replaced: "page_%s.html" with code "en" gives "page_en.html", a
    // second "%s" stays as it is, and a message without one is returned unchanged.
    const qsizetype at = address.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        address.replace(at, 2, QLatin1String(CurrentCode()));
    return address;
}

}  // namespace

AccountFlow::AccountFlow(ExchangeParts program, AccountForm& form, AccountMode mode)
    : person_(program.person),
      status_(program.status),
      session_(program.session),
      files_(program.files),
      form_(form),
      mode_(mode) {
    // Single-shot, so a held line gets one timeout. The lambda captures this, which is why the
    // destructor stops the timer first.
    holdLine_.setSingleShot(true);
    QObject::connect(&holdLine_, &QTimer::timeout, [this] { OnHoldLineTimeout(); });
}

// The timer is stopped before disconnecting, so no timeout can run while the flow is torn down.
AccountFlow::~AccountFlow() {
    holdLine_.stop();
    if (session_.Gateway().connected())
        session_.AfterResultCheck(session_.Gateway().Disconnect());
}

void AccountFlow::Initialise() {
    // While the guard is set, the change handlers return at once, so filling fields starts no
    // country and number synchronisation.
    syncGuard_ = true;
    form_.SetCountryEntries(files_.CountryEntries());
    countryNumber_.ShowCountry(QLatin1String(kDefaultCountryCode));
    if (mode_ == AccountMode::Activation) {
        const AppConfig& config = files_.Config();
        form_.SetField(AccountField::LastName, FromWindows1252(config.lastName));
        form_.SetField(AccountField::FirstNames, FromWindows1252(config.firstNames));
        form_.SetField(AccountField::UserId, FromWindows1252(config.userId));
        form_.SetField(AccountField::Email, FromWindows1252(config.email));
        form_.SetField(AccountField::Mobile, FromWindows1252(config.mobileNumber));
    }
    syncGuard_ = false;
    ApplyEnabling();
}

// During an exchange the default-constructed controls are returned. Otherwise creation enables the
// identity fields, and activation enables the password field, with activate only when a password
// is typed.
AccountControls AccountFlow::Controls() const {
    AccountControls controls;
    if (exchangeRunning_)
        return controls;
    if (mode_ == AccountMode::Creation) {
        controls.identity = true;
    } else {
        controls.password = true;
        controls.activate = !form_.Field(AccountField::Password).isEmpty();
    }
    return controls;
}

void AccountFlow::ApplyEnabling() {
    form_.EnableControls(Controls());
    // The focus moves to the password only in activation and only between exchanges.
    if (mode_ == AccountMode::Activation && !exchangeRunning_)
        form_.Focus(AccountField::Password);
}

void AccountFlow::DisableForExchange() {
    // The flag is set before Controls is read, so the form gets the exchange's controls.
    exchangeRunning_ = true;
    form_.EnableControls(Controls());
    status_.SetExchangeUnderWay(true);
}

void AccountFlow::EndExchange() {
    // The flag is cleared first, so ApplyEnabling computes the idle controls.
    exchangeRunning_ = false;
    ApplyEnabling();
    status_.SetExchangeUnderWay(false);
}

// --- Country and number synchronisation.

void AccountFlow::OnMobileChanged() {
    if (syncGuard_)
        return;
    countryNumber_.MobileChanged();
    ApplyEnabling();
}

void AccountFlow::OnCountryCodeChanged() {
    if (syncGuard_)
        return;
    countryNumber_.CountryCodeChanged();
    ApplyEnabling();
}

void AccountFlow::OnCountrySelected() {
    if (syncGuard_)
        return;
    countryNumber_.CountrySelected();
    ApplyEnabling();
}

void AccountFlow::OnPasswordChanged() {
    ApplyEnabling();
}

// --- Field checks.

bool AccountFlow::ReadField(AccountField field, std::string* out) {
    return ReadFieldText(person_, form_, field, out);
}

bool AccountFlow::CheckFields(NewAccountFields* fields) {
    // Stops at the first refused field, the personal fields before the promotion code.
    if (!ReadPersonalFields(personalFields_, person_, files_.Countries(), &fields->personal))
        return false;
    if (!ReadField(AccountField::PromotionCode, &fields->promotionCode))
        return false;

    // The cleaned values replace the typed ones.
    syncGuard_ = true;
    // The cleaned values are written back under the guard, so showing them does not start
    // synchronisation again.
    form_.SetField(AccountField::UserId, FromWindows1252(fields->personal.userId));
    ShowPersonalFields(personalFields_, fields->personal);
    syncGuard_ = false;
    return true;
}

// --- Gateway exchanges.

int AccountFlow::ConnectWithFallback(bool* stopped) {
    *stopped = false;
    // Retries until it connects or is stopped. A stop from AfterResultCheck leaves
    // exchangeRunning_ set, while a stop from TransportFallback leaves it cleared, which is why
    // callers test the flag before EndExchange.
    for (;;) {
        const int result = session_.ConnectConfigured();
        if (!session_.AfterResultCheck(result)) {
            *stopped = true;
            return result;
        }
        if (result == kResultOk) {
            // Saved on success, so a transport chosen through the fallback is kept.
            files_.SaveConfig();
            return result;
        }
        // The form is re-enabled while TransportFallback runs, and disabled again before the
        // retry.
        EndExchange();
        if (!session_.TransportFallback(result, files_.Config().transport)) {
            *stopped = true;
            return result;
        }
        DisableForExchange();
    }
}

void AccountFlow::OnCreate() {
    // Refuses re-entry during an exchange and calls in activation mode.
    if (exchangeRunning_ || mode_ != AccountMode::Creation)
        return;
    NewAccountFields fields;
    if (!CheckFields(&fields))
        return;

    DisableForExchange();
    // Stopped so that a held line's timeout cannot disconnect during this exchange.
    holdLine_.stop();
    AppConfig& config = files_.Config();
    GatewayClient& gateway = session_.Gateway();
    Person& person = person_;
    if (!gateway.connected()) {
        // An empty user id means the configuration holds no account, so it is reset with the
        // Internet transport.
        if (config.userId[0] == '\0') {
            files_.Configuration().ResetConfig(0);
            config.transport = kTransportInternet;
        }
        CreationModePreset preset;
        // Any transport other than Teletel is offered as Internet.
        preset.transport =
            config.transport == kTransportTeletel ? kTransportTeletel : kTransportInternet;
        preset.outsideLinePrefix = FromWindows1252(config.outsideLinePrefix);
        preset.modems = session_.ModemNames();
        // Only a warning: the transport choice still follows.
        if (preset.modems.isEmpty())
            person.MessageBox(Text(ids::kNoModem), BoxIcon::Warning, BoxButtons::Ok);
        const std::optional<CreationModeChoice> choice = form_.RunCreationMode(preset);
        std::string modem;
        std::string prefix;
        if (!choice) {
            person.MessageBox(Text(ids::kAccountNeeded), BoxIcon::Warning, BoxButtons::Ok);
            EndExchange();
            return;
        }
        if (choice->provider) {
            EndExchange();
            ChooseProvider();
            return;
        }
        QString refused;
        // Both texts must convert to Windows-1252, and refused receives the character that failed.
        if (!ToWindows1252(choice->modemName, &modem, &refused) ||
            !ToWindows1252(choice->outsideLinePrefix, &prefix, &refused)) {
            person.MessageBox(UnsupportedCharacterText(refused), BoxIcon::Warning, BoxButtons::Ok);
            EndExchange();
            return;
        }
        config.transport = static_cast<std::int16_t>(
            choice->transport == kTransportTeletel ? kTransportTeletel : kTransportInternet);
        platform::CopyBounded(config.modemName, modem);
        platform::CopyBounded(config.outsideLinePrefix, prefix);
        config.proxyMode = 0;

        // The form is enabled while the question is shown, and disabled again only after OK.
        EndExchange();
        if (person.MessageBox(Text(ids::kCheckMobileFirst), BoxIcon::Information,
                              BoxButtons::OkCancel) != BoxAnswer::Ok)
            return;
        DisableForExchange();
        bool stopped = false;
        ConnectWithFallback(&stopped);
        if (stopped) {
            if (exchangeRunning_)
                EndExchange();
            return;
        }
    }

    const PersonalFields& personal = fields.personal;
    NewAccount account;
    // These pointers point into fields and referrer, which live until the function returns, after
    // the lambda's last use.
    account.userId = personal.userId.c_str();
    account.holder = RequestHolder(personal, CurrentLanguage());
    const std::string referrer = ReferrerCode();
    account.referrerCode = referrer.c_str();
    account.promotionCode = fields.promotionCode.c_str();
    CreatedAccount created;
    int result = 0;
    const bool goOn = session_.RunWithCurrentFiles(
        [&](unsigned masterFileVersion) {
            account.masterFileVersion = masterFileVersion;
            // The reply is reset at each call, so a repeated attempt never reads the previous one.
            created = CreatedAccount{};
            return gateway.CreateAccount(account, &created);
        },
        &result);
    if (!goOn)
        return;
    // On Teletel the line is held open for a later activation, while Internet disconnects at once.
    if (config.transport == kTransportTeletel) {
        StartHoldLine();
    } else if (!session_.AfterResultCheck(gateway.Disconnect())) {
        return;
    }

    if (result == kResultOk) {
        platform::CopyBounded(config.lastName, personal.lastName);
        platform::CopyBounded(config.firstNames, personal.firstNames);
        platform::CopyBounded(config.userId, personal.userId);
        // The reply's password is kept as creationReply, and the typed password is emptied until
        // activation.
        platform::CopyBounded(config.creationReply, created.password);
        platform::CopyBounded(config.password, std::string());
        platform::CopyBounded(config.email, personal.email);
        platform::CopyBounded(config.mobileNumber, personal.mobile);
        platform::CopyBounded(config.countryCode, personal.countryCode);
        // The language is stored as its number in text.
        platform::CopyBounded(config.language, std::to_string(CurrentLanguage()));
        files_.SaveConfig();
        createdMessage_ = FromWindows1252(created.message);
        person.MessageBox(Text(ids::kAccountCreated), BoxIcon::Information, BoxButtons::Ok);
        status_.SetStatus(QString());
        status_.SetProgress(-1);
        // From now on OnCreate is refused and OnActivate is accepted.
        mode_ = AccountMode::Activation;
    } else {
        QString text = Text(ids::kCreationFailed) + QLatin1Char('\n') + ResultMessageText(result);
        if (result == kResultNewVersion)
            text += QStringLiteral("\n\n") + FilesNotUpdatedText();
        if (created.proposedUserId[0] != '\0')
            text += QStringLiteral("\n\n") + Text(ids::kProposedUserId) + QLatin1Char(' ') +
                    FromWindows1252(created.proposedUserId);
        person.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
        // The identifier the gateway proposes is filled in, ready for the next try; one that
        // this dialog would refuse is only shown.
        std::string proposed(created.proposedUserId);
        // The proposal goes into the field only when CheckUserName accepts it.
        if (!proposed.empty() && CheckUserName(proposed)) {
            form_.SetField(AccountField::UserId, FromWindows1252(proposed));
            EndExchange();
            form_.Focus(AccountField::UserId);
            return;
        }
    }
    EndExchange();
}

void AccountFlow::OnActivate() {
    if (exchangeRunning_ || mode_ != AccountMode::Activation)
        return;
    // No exchange starts without a password, matching the disabled activate control.
    if (form_.Field(AccountField::Password).isEmpty())
        return;
    std::string password;
    if (!ReadField(AccountField::Password, &password))
        return;
    // A password longer than kPasswordMaxLength is cut to that length, not refused.
    password.resize(std::min(password.size(), kPasswordMaxLength));

    DisableForExchange();
    holdLine_.stop();
    AppConfig& config = files_.Config();
    GatewayClient& gateway = session_.Gateway();
    Person& person = person_;
    // A line held after creation is reused, and only otherwise is a new connection made.
    if (!gateway.connected()) {
        bool stopped = false;
        ConnectWithFallback(&stopped);
        if (stopped) {
            if (exchangeRunning_)
                EndExchange();
            return;
        }
    }

    AccountIdentity identity;
    identity.userId = config.userId;
    // Points into password, which outlives the lambda's use.
    identity.userPassword = password.c_str();
    int credits = 0;
    int result = 0;
    const bool goOn = session_.RunWithCurrentFiles(
        [&](unsigned masterFileVersion) {
            identity.masterFileVersion = masterFileVersion;
            return gateway.Login(identity, &credits);
        },
        &result);
    if (!goOn)
        return;
    // A failed login releases the line as creation does, then reports the gateway's reason.
    if (!IsLoggedIn(result)) {
        if (config.transport == kTransportTeletel) {
            StartHoldLine();
        } else if (!session_.AfterResultCheck(gateway.Disconnect())) {
            return;
        }
        person.MessageBox(GatewaySession::IdentificationFailureText(result), BoxIcon::Warning,
                          BoxButtons::Ok);
        EndExchange();
        return;
    }

    // Logout and disconnect must both pass before the credits and the password are saved.
    if (!session_.AfterResultCheck(gateway.Logout()))
        return;
    if (!session_.AfterResultCheck(gateway.Disconnect()))
        return;
    config.credits = credits;
    platform::CopyBounded(config.password, password);
    files_.SaveConfig();
    person.MessageBox(Text(ids::kAccountActivated), BoxIcon::Information, BoxButtons::Ok);

    // Only an Internet account with a creation message opens the gateway's page, and every other
    // case opens the local help page.
    if (config.transport == kTransportInternet && !createdMessage_.isEmpty()) {
        person.OpenAddress(WelcomeAddress(createdMessage_));
    } else {
        person.OpenHelpPage(QLatin1String(kAccountCreatedPage).arg(QLatin1String(CurrentCode())));
    }
    status_.SetStatus(QString());
    status_.SetProgress(-1);
    // Cleared directly rather than through EndExchange: the form closes, so its controls are not
    // enabled or focused again.
    exchangeRunning_ = false;
    status_.SetExchangeUnderWay(false);
    form_.Close(true);
}

void AccountFlow::OnResendPassword() {
    const std::string address = GatewayWebSite(CurrentLanguage()) + kResendPasswordPath + "?" +
                                EncodeArgument(files_.Config().userId, 64);
    person_.OpenAddress(QString::fromLatin1(address.c_str()));
}

void AccountFlow::OnCancel() {
    GatewayClient& gateway = session_.Gateway();
    // While anything runs, cancel only drops the connection and stops the hold timer, and the
    // dialog stays open.
    if (gateway.connected() || gateway.busy() || exchangeRunning_) {
        holdLine_.stop();
        session_.AfterResultCheck(gateway.Disconnect());
        return;
    }
    if (mode_ == AccountMode::Creation) {
        // The reset configuration defaults to the Internet transport.
        files_.Configuration().ResetConfig(0);
        files_.Config().transport = kTransportInternet;
        // Defaults are never written over a file that could not be read: it may hold an
        // account that another version of the program can still read.
        if (!files_.ConfigUnreadable())
            files_.SaveConfig();
        person_.MessageBox(Text(ids::kNoAccount), BoxIcon::Warning, BoxButtons::Ok);
    } else {
        person_.MessageBox(Text(ids::kNotActivated), BoxIcon::Warning, BoxButtons::Ok);
    }
    form_.Close(false);
}

void AccountFlow::OnChooseProvider() {
    if (exchangeRunning_ || mode_ != AccountMode::Creation)
        return;
    // The operator's fields are not read: a provider's account is made of none of them.
    if (person_.MessageBox(ProviderQuestionText(), BoxIcon::Question, BoxButtons::OkCancel) !=
        BoxAnswer::Ok)
        return;
    ChooseProvider();
}

void AccountFlow::ChooseProvider() {
    ProviderSettings& provider = files_.Provider();
    // The previous kind is restored when saving fails, so memory matches the file.
    const AccountKind before = provider.active;
    provider.active = AccountKind::Provider;
    if (!files_.SaveProvider()) {
        provider.active = before;
        person_.MessageBox(ProviderNotSavedText(UserDataPath(kProviderFileName)), BoxIcon::Warning,
                           BoxButtons::Ok);
        return;
    }
    person_.MessageBox(ProviderChosenText(), BoxIcon::Information, BoxButtons::Ok);
    form_.Close(true);
}

void AccountFlow::StartHoldLine() {
    // The hold delay is scaled by ScaledWait and given to QTimer in whole milliseconds.
    holdLine_.start(
        static_cast<int>(ScaledWait(std::chrono::milliseconds(kHoldLineMilliseconds)).count()));
}

void AccountFlow::OnHoldLineTimeout() {
    // Releases a line still held once the delay has passed.
    if (session_.Gateway().connected())
        session_.AfterResultCheck(session_.Gateway().Disconnect());
}

}  // namespace ondapost::app
