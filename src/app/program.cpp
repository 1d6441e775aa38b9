#include "app/program.h"

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/quitting.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "app/update/runtime_update.h"
#include "data/numbers/country_list.h"
#include "data/runtime/operators_file.h"
#include "data/userdata/gateway_address.h"
#include "data/userdata/migrate.h"
#include "data/userdata/user_data_path.h"
#include "transport/gateway/result_messages.h"
#include "transport/http/url_encoding.h"
#include "transport/http/web_site.h"
#include "transport/modem/modem_devices.h"
#include "transport/modem/tapi_connection.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::protocol;

namespace ondapost::app {
namespace {

// Notice codes of the modem link and the line protocol.
constexpr std::uint32_t kNoticeFlag = 0x40000000;
constexpr std::uint32_t kNoticeDialling = 0x40000000;
constexpr std::uint32_t kNoticeServiceSelecting = 0x40000001;
constexpr std::uint32_t kNoticeServiceWaiting = 0x40000002;
constexpr std::uint32_t kNoticeServiceConnected = 0x40000003;
constexpr std::uint32_t kNoticeStepFlag = 0x80000000;

constexpr char kAccountPagePath[] = "/cgi-bin/smsAccount.cgi";

QString Joined(const QString& first, const char* separator, const QString& second) {
    return first + QString::fromLatin1(separator) + second;
}

// Default end of the process: let the window see the quit, then end.
void EndProcess(int exitCode) {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::quit();
        QCoreApplication::processEvents();
    }
    std::exit(exitCode);
}

}  // namespace

// Without a settings page: the configuration's transport, saved at once.
class Program::DefaultSettingsTransport : public SettingsTransport {
  public:
    explicit DefaultSettingsTransport(Program& program) : program_(program) {}
    bool ModemAvailable() override { return !FindModemDevices(kMaxModemDevices).empty(); }
    bool SwitchTransport(int transport) override {
        program_.Config().transport = static_cast<std::int16_t>(transport);
        return program_.SaveConfig();
    }
    void ShowCredits() override {}

  private:
    Program& program_;
};

Program::Program(Person& person, RuntimeFiles files)
    : person_(person),
      files_(std::move(files)),
      config_([network = files_.network] { return ReadNetworkAddress(network.c_str()); }),
      defaultSettings_(std::make_unique<DefaultSettingsTransport>(*this)),
      exit_(EndProcess) {
    settings_ = defaultSettings_.get();
    gateway_.SetLanguage(CurrentLanguage());
    // A modem line that ends between two operations reaches the program through its event loop.
    modemEvents_ = std::make_unique<QObject>();
    gateway_.modem().SetPendingEventsNotifier([this, context = modemEvents_.get()] {
        QMetaObject::invokeMethod(
            context, [this] { gateway_.modem().DeliverPendingEvents(); }, Qt::QueuedConnection);
    });
}

Program::~Program() = default;

bool Program::Create() {
    if (LoadOperatorsFile(countries_, files_.operators.c_str()))
        return true;
    person_.MessageBox(
        Joined(Text(ids::kFileNotFound), " : ", QString::fromLocal8Bit(files_.operators.c_str())),
        BoxIcon::Stop, BoxButtons::Ok);
    return false;
}

bool Program::ReloadCountries() {
    return LoadOperatorsFile(countries_, files_.operators.c_str());
}

unsigned Program::MasterFileVersion() const {
    CXMLTree master;
    if (!master.LoadFile(files_.master.c_str()))
        return 0;
    const XMLElement* version = master.Find("*/FILEVERSION");
    if (version == nullptr)
        return 0;
    const long value = std::strtol(version->value.c_str(), nullptr, 10);
    return value > 0 && value <= 0x7FFFFFFF ? static_cast<unsigned>(value) : 0U;
}

void Program::SetSettingsTransport(SettingsTransport* settings) {
    settings_ = settings != nullptr ? settings : defaultSettings_.get();
}

void Program::SetExit(ExitFunction exit) {
    exit_ = exit ? std::move(exit) : EndProcess;
}

void Program::SetStatus(int stringId) {
    SetStatus(Text(stringId));
}

void Program::SetStatus(const QString& text) {
    if (Quitting())
        return;
    person_.ShowStatus(text.isEmpty() ? QStringLiteral(" ") : text);
}

void Program::SetProgress(int percent) {
    if (Quitting())
        return;
    if (percent < 0) {
        person_.ShowProgress(-1, false);
        return;
    }
    const int shown = std::min(percent, 100);
    person_.ShowProgress(shown, percent <= 99 && !accountDialogOpen_);
}

void Program::SetProgressSubRange(int lower, int upper) {
    subRangeLower_ = lower;
    subRangeUpper_ = upper;
}

void Program::OnProgressNotice(std::uint32_t code, std::string_view text) {
    if ((code & kNoticeStepFlag) != 0) {
        const int step = static_cast<int>(std::min<std::uint32_t>(code & ~kNoticeStepFlag, 10));
        SetProgress(subRangeLower_ + (subRangeUpper_ - subRangeLower_) * step / 10);
        return;
    }
    switch (code) {
        case kNoticeDialling: {
            QString status = Text(ids::kDialling);
            if (!text.empty())
                status += QStringLiteral(" (") + FromWindows1252(text) + QStringLiteral(")");
            SetStatus(status);
            SetProgress(1);
            return;
        }
        case kNoticeServiceSelecting:
            SetStatus(ids::kServiceSelecting);
            SetProgress(2);
            return;
        case kNoticeServiceWaiting:
            SetStatus(ids::kServiceWaiting);
            SetProgress(3);
            return;
        case kNoticeServiceConnected:
            SetStatus(ids::kServiceConnected);
            SetProgress(4);
            return;
        default:
            // Other notices of the link (with kNoticeFlag) and everything else: nothing.
            (void)kNoticeFlag;
            return;
    }
}

ProgressSink Program::ProgressNotices() {
    return [this](std::uint32_t code, std::string_view text) { OnProgressNotice(code, text); };
}

int Program::ConnectConfigured() {
    AppConfig& config = Config();
    if (config.transport == kTransportTeletel) {
        int accessPoint = config.accessPointIndex;
        const int result =
            gateway_.ConnectTeletel(config.modemName, config.outsideLinePrefix,
                                    files_.network.c_str(), &accessPoint, ProgressNotices());
        config.accessPointIndex = static_cast<std::int16_t>(accessPoint);
        return result;
    }
    bool proxy = config.proxyMode != 0;
    // The 16-bit field holds ports above 32767 as negative numbers: read it unsigned.
    const int port = static_cast<std::uint16_t>(config.gatewayPort);
    const int result = gateway_.ConnectInternet(config.gatewayHost, port, &proxy);
    config.proxyMode = proxy ? 1 : 0;
    return result;
}

int Program::ConnectAndLogin(int* credits) {
    if (!Quitting()) {
        SetStatus(ids::kConnecting);
        SetProgress(1);
    }
    for (;;) {
        const int result = ConnectConfigured();
        if (!AfterResultCheck(result))
            return result;
        if (result == kResultOk)
            break;
        SetStatus(ids::kSendFailed);
        SetProgress(-1);
        if (!TransportFallback(result, Config().transport))
            return result;
    }
    SaveConfig();
    SetProgress(5);
    SetStatus(ids::kIdentifying);

    AccountIdentity identity;
    identity.userId = Config().userId;
    identity.userPassword = Config().password;
    int result = 0;
    const bool goOn = RunWithCurrentFiles(
        [&](unsigned masterFileVersion) {
            identity.masterFileVersion = masterFileVersion;
            return gateway_.Login(identity, credits);
        },
        &result);
    if (!goOn)
        return result;
    if (result == kResultOk || result == kResultLoginSecondKind) {
        SetProgress(10);
        return result;
    }
    if (!AfterResultCheck(gateway_.Disconnect()))
        return result;
    SetStatus(ids::kSendFailed);
    SetProgress(-1);
    person_.MessageBox(IdentificationFailureText(result), BoxIcon::Warning, BoxButtons::Ok);
    return result;
}

bool Program::RunWithCurrentFiles(const std::function<int(unsigned masterFileVersion)>& operation,
                                  int* result) {
    const unsigned before = MasterFileVersion();
    *result = operation(before);
    if (!AfterResultCheck(*result))
        return false;
    if (*result != kResultNewVersion)
        return true;
    // The update ran inside the check. Only a new master file can change the gateway's
    // answer; without one (or without the line, cut meanwhile) the operation ends with 50.
    const unsigned after = MasterFileVersion();
    if (after == before || !gateway_.connected())
        return true;
    filesJustUpdated_ = true;
    *result = operation(after);
    const bool goOn = AfterResultCheck(*result);
    filesJustUpdated_ = false;
    return goOn;
}

QString Program::IdentificationFailureText(int result) {
    const QString reason =
        result == kResultNewVersion ? FilesNotUpdatedText() : Text(ids::kLoginFailed);
    return Joined(ResultMessageText(result), "\n\n", reason);
}

bool Program::AfterResultCheck(int result) {
    if (Quitting()) {
        ending_ = true;
        exit_(1);
        return false;
    }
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

bool Program::TransportFallback(int result, int transport) {
    QString text = ResultMessageText(result) + QStringLiteral("\n\n");
    if (transport == kTransportTeletel) {
        text += Text(ids::kTeletelFailed);
        if (person_.MessageBox(text, BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes)
            return false;
        settings_->SwitchTransport(kTransportInternet);
        return true;
    }
    text += Text(ids::kInternetFailed);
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

QStringList Program::CountryEntries() {
    QStringList entries;
    for (const std::string& entry : CountryListEntries(&countries_))
        entries.append(FromWindows1252(entry));
    // The first entry is the data layer's "<Autre pays>": shown in the current language.
    if (!entries.isEmpty())
        entries.front() = Text(ids::kOtherCountry);
    else
        entries.append(Text(ids::kOtherCountry));
    return entries;
}

bool Program::SelectCountry(const QStringList& entries, const QString& code, int* index) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        const qsizetype open = entry.indexOf(QLatin1Char('['));
        QString digits;
        for (qsizetype j = open + 1; open >= 0 && j < entry.size() && entry[j].isDigit(); ++j)
            digits.append(entry[j]);
        if (digits == code) {
            *index = static_cast<int>(i);
            return true;
        }
    }
    *index = 0;
    return false;
}

QStringList Program::ModemNames() {
    char names[kMaxModemDevices][kModemNameSize] = {};
    const int count = gateway_.modem().ListModems(names, kMaxModemDevices);
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(FromWindows1252(names[i]));
    return list;
}

std::string AccountPageQuery(const char* userId, const char* password) {
    std::string query = EncodeArgument(userId, 64);
    query += "&SMS";
    for (const char* p = password; *p != '\0'; ++p) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03u",
                      static_cast<unsigned>(static_cast<unsigned char>(*p)) + kAccountPageOffset);
        query += digits;
    }
    return query;
}

void Program::OpenAccountWebPage() {
    const std::string url = GatewayWebSite(CurrentLanguage()) + kAccountPagePath + "?" +
                            AccountPageQuery(Config().userId, Config().password);
    person_.OpenAddress(QString::fromLatin1(url.c_str()));
}

void Program::OpenHelp() {
    person_.OpenHelpPage(QStringLiteral("Help_%1/Index.html").arg(QLatin1String(CurrentCode())));
}

void Program::SetExchangeUnderWay(bool underWay) {
    exchangeUnderWay_ = underWay;
    person_.EnablePages(!underWay);
}

MenuCommands MenuCommandsFor(AccountState state, bool exchangeUnderWay) {
    MenuCommands commands;
    commands.createAccount = CanCreateOrActivate(state) && !exchangeUnderWay;
    commands.activateAccount = commands.createAccount;
    commands.rechargeAccount = CanRecharge(state);
    commands.language = !exchangeUnderWay;
    return commands;
}

void Program::OnCancelButton() {
    if (person_.MessageBox(Text(ids::kCancelQuestion), BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes)
        return;
    if (!AfterResultCheck(gateway_.Disconnect()))
        return;
    SetStatus(ids::kCancelling);
    if (!Quitting())
        SetProgress(-1);
}

CloseDecision Program::ConfirmClose() {
    if (ending_)
        return CloseDecision::Ending;
    if (!gateway_.connected() && !gateway_.busy())
        return CloseDecision::Close;
    if (person_.MessageBox(Text(ids::kQuitDuringExchange), BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes)
        return CloseDecision::KeepOpen;
    SetQuitting();
    // A call may still be waiting below us: a logout now would interleave with its exchange,
    // so the line is only cut; the waiting call returns its failure and the check after it
    // ends the process.
    gateway_.Disconnect();
    return CloseDecision::Close;
}

LanguageChange Program::ChangeLanguage(int languageId) {
    const int before = CurrentLanguage();
    if ((languageId & 0x3FF) == before)
        return LanguageChange::Unchanged;
    if (ExchangeUnderWay())
        return LanguageChange::Busy;
    SwitchLanguage(languageId);  // false also when only the registry write failed
    if (CurrentLanguage() == before)
        return LanguageChange::Refused;
    gateway_.SetLanguage(CurrentLanguage());
    return LanguageChange::Switched;
}

void Program::RunAccountDialog(AccountMode mode) {
    if (mainWindow_ == nullptr || ExchangeUnderWay())
        return;
    accountDialogOpen_ = true;
    mainWindow_->RunAccountDialog(mode);
    accountDialogOpen_ = false;
    mainWindow_->ReloadSettingsPage();
}

bool Program::SaveConfig() {
    const bool saved = config_.SaveConfig();
    if (saved)
        configUnreadable_ = false;
    return saved;
}

void Program::StartupCheck() {
    if (mainWindow_ != nullptr)
        mainWindow_->PickAdvert();
    OpenOutcome outcome;
    bool loaded = config_.LoadConfig(kConfigFileName, &outcome);
    if (!loaded && MigratePreviousData())
        loaded = config_.LoadConfig(kConfigFileName, &outcome);
    configUnreadable_ = !loaded && ExistsButUnreadable(outcome);
    if (configUnreadable_) {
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
    if (!loaded || Config().userId[0] == '\0') {
        person_.MessageBox(Text(ids::kFirstStartNotice), BoxIcon::Information, BoxButtons::Ok);
        RunAccountDialog(AccountMode::Creation);
    } else if (Config().password[0] != '\0') {
        if (mainWindow_ != nullptr)
            mainWindow_->ReloadSettingsPage();
    } else {
        RunAccountDialog(AccountMode::Activation);
    }
    if (mainWindow_ != nullptr)
        mainWindow_->RefreshDataPages();
}

}  // namespace ondapost::app
