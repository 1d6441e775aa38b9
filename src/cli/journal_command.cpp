// "journal", "refresh" and "account show": the journal and the account as the journal and
// settings pages know them.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstring>

#include "app/account/account_state.h"
#include "app/fields/text_boundary.h"
#include "app/journal/journal_export.h"
#include "app/journal/journal_lines.h"
#include "app/journal/message_states.h"
#include "app/unreadable_file.h"
#include "cli/arguments.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/journal_records.h"
#include "data/transport_kind.h"
#include "data/userdata/file_time.h"
#include "data/userdata/provider_account.h"
#include "data/userdata/user_data_path.h"
#include "protocol/result_codes.h"

namespace ondapost::cli {
namespace {

// Translation context shared by the journal, refresh and account commands.
constexpr char kContext[] = "CliJournal";

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM", local time.
bool ParseSince(const QString& text, data::FileTime* time) {
    QDateTime when = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!when.isValid()) {
        const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            return false;
        when = QDateTime(day, QTime(0, 0));
    }
    data::LocalDateTime local;
    local.year = when.date().year();
    local.month = when.date().month();
    local.day = when.date().day();
    local.hour = when.time().hour();
    local.minute = when.time().minute();
    *time = data::FileTimeFromLocal(local);
    return true;
}

// Writes the bytes unchanged to stdout, so the CSV export's byte order mark and UTF-8 text pass
// through as they are. It flushes at once.
void Write(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

// Every argument check comes before the session opens, so a bad format, date or extra word exits
// with kExitRefused without touching the data. The format defaults to "table". When --since is
// absent, since stays 0, so the date test keeps every entry whose sent time is not below 0.
int RunJournal(const QStringList& words, CliPerson& person) {
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words,
                         {{"pending", false},
                          {"since", true},
                          {"format", true},
                          {"yes", false},
                          {"quiet", false}},
                         &error))
        return RefuseArguments(QStringLiteral("journal"), error);
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    if (!arguments.Words().isEmpty())
        return RefuseArguments(QStringLiteral("journal"),
                               Translate("Argument inattendu : %1").arg(arguments.Words().first()));
    const QString format =
        arguments.Has("format") ? arguments.Value("format") : QStringLiteral("table");
    if (format != QLatin1String("table") && format != QLatin1String("csv") &&
        format != QLatin1String("json"))
        return RefuseArguments(QStringLiteral("journal"),
                               Translate("Format inconnu : %1 (table, csv ou json)").arg(format));
    data::FileTime since = 0;
    if (arguments.Has("since") && !ParseSince(arguments.Value("since"), &since))
        return RefuseArguments(QStringLiteral("journal"),
                               Translate("Date incorrecte : « %1 » (attendu : AAAA-MM-JJ ou "
                                         "AAAA-MM-JJ HH:MM).")
                                   .arg(arguments.Value("since")));

    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;

    const bool pendingOnly = arguments.Has("pending");
    // The single filter used by both the CSV path and the table/JSON path: on or after --since
    // and, with --pending, only entries whose state belongs to the Pending kind.
    const auto keep = [&](const data::SendReportEntry& entry) {
        return entry.sentTime >= since &&
               (!pendingOnly || app::KindOfState(entry.state) == app::StateKind::Pending);
    };
    data::SendReportFile report;
    data::OpenOutcome outcome;
    // A journal that exists but cannot be read is reported in a warning box and ends with
    // kExitFailed. Any other failure to open is read as an empty journal.
    const bool opened = report.OpenSendReport(data::kSendReportFileName, &outcome);
    if (!opened && data::ExistsButUnreadable(outcome)) {
        person.MessageBox(
            app::UnreadableFileText(app::DataFileKind::Journal,
                                    data::UserDataPath(data::kSendReportFileName), outcome),
            app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    // A missing journal is an empty one.
    if (format == QLatin1String("csv")) {
        // The program's journal export, filtered.
        std::size_t count = 0;
        // An unopened report is replaced by a never-opened file, so the CSV export runs the same
        // way and simply finds no entries.
        data::SendReportFile none;
        const std::string text = app::JournalCsvText(opened ? report : none, &count, keep);
        Write(QByteArray::fromStdString(text));
        return kExitDone;
    }
    std::vector<JournalRecord> records;
    if (opened) {
        // ReadReport(1) reads the first entry and NextReport each following one; a return of 0
        // ends the scan. The records therefore keep the journal's order.
        for (std::int32_t n = report.ReadReport(1); n != 0; n = report.NextReport()) {
            if (keep(report.Current()))
                records.push_back(RecordOf(report.Current()));
        }
    }
    // JournalJson already returns UTF-8 bytes; the table is a QString and is encoded to UTF-8
    // here.
    Write(format == QLatin1String("json") ? JournalJson(records) : JournalTable(records).toUtf8());
    return kExitDone;
}

// The account is checked only after the session has opened. The journal update runs with callbacks
// that do nothing, so no progress is shown. The exit code is then taken from the last gateway
// contact, in a way that depends on the account kind.
int RunRefresh(const QStringList& words, CliPerson& person) {
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words, {{"yes", false}, {"quiet", false}}, &error))
        return RefuseArguments(QStringLiteral("refresh"), error);
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    if (!arguments.Words().isEmpty())
        return RefuseArguments(QStringLiteral("refresh"),
                               Translate("Argument inattendu : %1").arg(arguments.Words().first()));
    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    if (const int account = session.CheckAccount(); account != kExitDone)
        return account;
    app::UpdateJournalStates(
        session.program().Exchange(), [](bool) {}, [] {});
    if (session.program().Files().ActiveKind() == data::AccountKind::Provider) {
        const app::ProviderContact contact = app::LastProviderContact();
        if (contact == app::ProviderContact::Reached)
            return person.warned() ? kExitFailed : kExitDone;
        return ExitCodeOfProvider(contact);
    }
    // 0: the journal could not be opened (or no refresh may run), and the person was told.
    const int login = session.program().Session().LastLoginResult();
    // An accepted login of either kind is a success unless a warning was shown. Any other result
    // code is turned into an exit code by ExitCodeOfLogin.
    if (login == protocol::kResultOk || login == protocol::kResultLoginSecondKind)
        return person.warned() ? kExitFailed : kExitDone;
    return login == 0 ? kExitFailed : ExitCodeOfLogin(login);
}

namespace {

// "Name : value" lines, the names padded to one width.
void PrintFields(const std::vector<std::pair<QString, QString>>& lines) {
    qsizetype width = 0;
    for (const auto& line : lines)
        width = std::max(width, line.first.size());
    for (const auto& line : lines)
        PrintLine(line.first.leftJustified(width) + QStringLiteral(" : ") + line.second);
}

// The SMPP provider account: where it binds and as whom; it has no credits to show.
void PrintProviderAccount(const data::ProviderAccount& account, const QString& signature) {
    // The server shows as "host:port", with " (TLS)" appended when TLS is on.
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    const QString server =
        QStringLiteral("%1:%2%3").arg(text(account.host), QString::number(account.port),
                                      account.tls ? QStringLiteral(" (TLS)") : QString());
    PrintFields({
        {Translate("Compte"), Translate("Fournisseur SMPP")},
        {Translate("Serveur"), server},
        {Translate("system_id"), text(account.systemId)},
        {Translate("Expéditeur"), text(account.sender)},
        {Translate("Signature"), signature},
        {Translate("Crédits (dernier solde connu)"), QStringLiteral("?")},
    });
}

}  // namespace

// Accepts exactly one word, "show". A provider account prints its own block and returns kExitDone
// whatever the account state.
int RunAccount(const QStringList& words, CliPerson& person) {
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words, {{"yes", false}, {"quiet", false}}, &error))
        return RefuseArguments(QStringLiteral("account"), error);
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    if (arguments.Words() != QStringList{QStringLiteral("show")})
        return RefuseArguments(QStringLiteral("account"),
                               Translate("Commande attendue : account show"));
    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    const data::AppConfig& config = session.program().Files().Config();
    // Configuration fields are fixed-size char arrays that may fill their whole size with no
    // terminator. strnlen caps the length at the array size before the bytes are decoded as
    // Windows-1252.
    const auto field = [](const char* text, std::size_t size) {
        return app::FromWindows1252({text, strnlen(text, size)});
    };
    if (session.program().Files().ActiveKind() == data::AccountKind::Provider) {
        PrintProviderAccount(session.program().Files().Provider().account,
                             field(config.signature, sizeof config.signature));
        return kExitDone;
    }
    const app::AccountState accountState = session.program().Files().State();
    // The state label starts as "activé" and is replaced only for no account or not activated.
    QString state = Translate("activé");
    if (accountState == app::AccountState::NoAccount)
        state = Translate("aucun compte");
    else if (accountState == app::AccountState::NotActivated)
        state = Translate("non activé");
    // Télétel shows the modem name; Internet shows HTTP when proxyMode is non-zero and TCP when it
    // is zero. Any other transport value keeps "non choisi".
    QString transport = Translate("non choisi");
    if (config.transport == data::kTransportTeletel)
        transport =
            Translate("modem (Télétel) : %1").arg(field(config.modemName, sizeof config.modemName));
    else if (config.transport == data::kTransportInternet)
        transport =
            config.proxyMode != 0 ? Translate("Internet (HTTP)") : Translate("Internet (TCP)");
    const std::vector<std::pair<QString, QString>> lines = {
        {Translate("Compte"), field(config.userId, sizeof config.userId)},
        {Translate("État"), state},
        {Translate("Nom"), field(config.lastName, sizeof config.lastName)},
        {Translate("Prénoms"), field(config.firstNames, sizeof config.firstNames)},
        {Translate("Mobile"), field(config.mobileNumber, sizeof config.mobileNumber)},
        {Translate("E-mail"), field(config.email, sizeof config.email)},
        {Translate("Signature"), field(config.signature, sizeof config.signature)},
        {Translate("Transport"), transport},
        {Translate("Crédits (dernier solde connu)"), QString::number(config.credits)},
        {Translate("Messages envoyés"), QString::number(config.sentTotal)},
        {Translate("Messages acceptés"), QString::number(config.acceptedTotal)},
    };
    PrintFields(lines);
    // Every line is printed even when there is no account, and only then does the command end with
    // kExitNoAccount. An account that is not yet activated still gives kExitDone.
    return session.program().Files().State() == app::AccountState::NoAccount ? kExitNoAccount
                                                                             : kExitDone;
}

}  // namespace ondapost::cli
