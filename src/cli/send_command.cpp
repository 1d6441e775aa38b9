// "send": the group send page's field and message, the send options from the command line,
// then the page's own "Envoyer".
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "app/send/composer.h"
#include "app/send/provider_link.h"
#include "app/send/recipient_list.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "cli/arguments.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "protocol/result_codes.h"

namespace ondapost::cli {
namespace {

constexpr char kContext[] = "CliSend";
constexpr char kCommand[] = "send";

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The message from --text, --file or standard input ("-"). A text read from a file or a pipe
// loses its last line end, which `echo` and editors add.
bool ReadMessage(const Arguments& arguments, QString* message, QString* error) {
    const bool fromStdin = arguments.Words().contains(QStringLiteral("-"));
    const int sources =
        (arguments.Has("text") ? 1 : 0) + (arguments.Has("file") ? 1 : 0) + (fromStdin ? 1 : 0);
    if (sources != 1) {
        *error = Translate("Donnez le message d'une seule façon : --text, --file ou « - ».");
        return false;
    }
    if (arguments.Has("text")) {
        *message = arguments.Value("text");
        return true;
    }
    QFile file;
    bool opened = false;
    if (fromStdin) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(arguments.Value("file"));
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        *error = Translate("Le fichier du message ne peut pas être lu : %1")
                     .arg(fromStdin ? QStringLiteral("-") : arguments.Value("file"));
        return false;
    }
    // Read one more than any message may hold: a longer one is refused, never cut.
    const QByteArray bytes = file.read(4 * app::kMessageInputLimit + 4);
    *message = QString::fromUtf8(bytes);
    while (message->endsWith(QLatin1Char('\n')) || message->endsWith(QLatin1Char('\r')))
        message->chop(1);
    return true;
}

// The options dialog's values from the command line: every flag off unless asked for, the
// notices to the configured address.
bool ReadOptions(const Arguments& arguments, const data::AppConfig& config, const QDateTime& now,
                 app::SendOptionsValues* values, QString* error) {
    *values = app::OpenSendOptions(app::FreshSendOptions(now.toSecsSinceEpoch()), config, now);
    values->flash = arguments.Has("flash");
    values->confidential = arguments.Has("confidential");
    values->emailOnSuccess = values->emailOnFailure = arguments.Has("notify-email");
    if (arguments.Has("deferred")) {
        const QDateTime picked = QDateTime::fromString(arguments.Value("deferred").trimmed(),
                                                       QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!picked.isValid()) {
            *error = Translate(
                         "Date d'envoi différé incorrecte : « %1 » (attendu : "
                         "AAAA-MM-JJ HH:MM).")
                         .arg(arguments.Value("deferred"));
            return false;
        }
        values->deferred = true;
        values->when = picked;
    }
    return true;
}

}  // namespace

int RunSend(const QStringList& words, CliPerson& person) {
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words,
                         {{"to", true},
                          {"text", true},
                          {"file", true},
                          {"deferred", true},
                          {"flash", false},
                          {"confidential", false},
                          {"notify-email", false},
                          {"signature", false},
                          {"yes", false},
                          {"quiet", false}},
                         &error)) {
        return RefuseArguments(QLatin1String(kCommand), error);
    }
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    const QStringList extra = [&] {
        QStringList left = arguments.Words();
        left.removeAll(QStringLiteral("-"));
        return left;
    }();
    if (!extra.isEmpty())
        return RefuseArguments(QLatin1String(kCommand),
                               Translate("Argument inattendu : %1").arg(extra.first()));
    if (arguments.Value("to").trimmed().isEmpty())
        return RefuseArguments(QLatin1String(kCommand), Translate("Il manque --to."));
    if (arguments.Value("to").size() > static_cast<qsizetype>(app::kGroupFieldReadLength)) {
        return RefuseArguments(QLatin1String(kCommand),
                               Translate("La liste des destinataires dépasse %1 caractères.")
                                   .arg(app::kGroupFieldReadLength));
    }
    QString message;
    if (!ReadMessage(arguments, &message, &error))
        return RefuseArguments(QLatin1String(kCommand), error);

    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    if (const int account = session.CheckAccount(); account != kExitDone)
        return account;
    app::Program& program = session.program();
    const data::AppConfig& config = program.Files().Config();

    // The message field's own limit: the page stops typing there, the command refuses.
    const bool withSignature = arguments.Has("signature");
    const int limit =
        app::MessageInputLimit(withSignature, strnlen(config.signature, sizeof config.signature));
    if (message.size() > limit) {
        person.MessageBox(Translate("Le message a %1 caractères ; il peut en avoir %2 au plus.")
                              .arg(message.size())
                              .arg(limit),
                          app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitRefused;
    }

    const QDateTime now = QDateTime::currentDateTime();
    app::SendOptionsValues values;
    if (!ReadOptions(arguments, config, now, &values, &error))
        return RefuseArguments(QLatin1String(kCommand), error);
    // "OK" of the options dialog: the notices' address, a deferred time still to come.
    if (app::AcceptSendOptions(values, now, person) != app::SendOptionsRefusal::None)
        return kExitRefused;
    transport::SendOptions options = app::FreshSendOptions(now.toSecsSinceEpoch());
    app::StoreSendOptions(values, &options);

    app::SendService send(program.Exchange());
    int attempts = 0;
    int accepted = 0;
    const bool provider = program.Files().ActiveKind() == data::AccountKind::Provider;
    // On a provider account the references are the provider's message ids, one a part.
    send.SetProviderMessageSent(
        [&](const data::SendReportEntry&, const std::vector<std::string>& ids) {
            QStringList taken;
            for (const std::string& id : ids) {
                if (!id.empty())
                    taken << QString::fromStdString(id);
            }
            if (!taken.isEmpty()) {
                PrintLine(taken.join(QLatin1Char(' ')));
                std::fflush(stdout);
            }
        });
    send.SetMessageAttempted([&](const data::SendReportEntry& entry, int result) {
        ++attempts;
        if (result != protocol::kResultOk)
            return;
        ++accepted;
        if (provider)
            return;
        // The references, one a line, for the script that sent them.
        PrintLine(QString::number(entry.messageRef));
        std::fflush(stdout);
    });
    app::SendRunRequest request;
    request.recipient = arguments.Value("to");
    request.message = message;
    request.withSignature = withSignature;
    request.groupPage = true;
    if (!send.SendFromPage(request, QString(), options).has_value())
        return kExitDone;
    if (accepted > 0)
        return kExitPartlySent;
    if (provider)
        return ExitCodeOfProvider(app::LastProviderContact());
    const int login = program.Session().LastLoginResult();
    if (login == 0)
        return kExitRefused;
    if (login != protocol::kResultOk && login != protocol::kResultLoginSecondKind)
        return ExitCodeOfLogin(login);
    // Reached, nothing accepted: a declined offer (the credits fell short) is no failure of
    // the gateway's.
    return person.declinedQuestion() && attempts == 0 ? kExitRefused : kExitFailed;
}

}  // namespace ondapost::cli
