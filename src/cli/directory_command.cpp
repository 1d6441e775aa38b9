// "directory list|add|remove|import|export": the directory page's list and its "Nouveau..."
// and "Supprimer", the recipient dialog filled from the command line, and the program's contact
// file import (its preview printed) and export.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <map>

#include "app/recipients/contact_export.h"
#include "app/recipients/contact_import.h"
#include "app/recipients/directory_commands.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/recipient_flow.h"
#include "cli/arguments.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/recipient_match.h"

namespace ondapost::cli {
namespace {

// Context under which this file's texts are looked up for translation.
constexpr char kContext[] = "CliDirectory";

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The recipient dialog as the command line fills it: its fields hold the options given.
class ArgumentRecipientForm : public app::RecipientForm {
  public:
    // Options that were not given reach here as empty strings, since Arguments::Value returns an
    // empty QString for them.
    explicit ArgumentRecipientForm(std::map<app::RecipientField, QString> fields)
        : fields_(std::move(fields)) {}
    QString Field(app::RecipientField field) const override {
        const auto found = fields_.find(field);
        return found != fields_.end() ? found->second : QString();
    }
    // The flow writes back the fields it cleaned (numbers in international form).
    void SetField(app::RecipientField field, const QString& text) override {
        fields_[field] = text;
    }
    void Focus(app::RecipientField) override {}
    void Close(bool) override {}

  private:
    std::map<app::RecipientField, QString> fields_;
};

// "Supprimer" opens no dialog.
class NoRecipientDialog : public app::RecipientFormRunner {
  public:
    // Returning false stands for a dialog that was not accepted.
    bool RunRecipientDialog(const app::RecipientData&) override { return false; }
};

int List(CliSession& session, bool namesOnly) {
    std::vector<app::DirectoryLine> lines;
    QString unreadable;
    // A failed read counts as an error only when it came with a text to show; otherwise the lines
    // gathered are listed.
    if (!app::ReadDirectoryLines(session.program().Records(), false, &lines, &unreadable) &&
        !unreadable.isEmpty()) {
        session.person().MessageBox(unreadable, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    app::SortDirectoryLines(lines);
    for (const app::DirectoryLine& line : lines) {
        // --names prints last names alone; otherwise four tab-separated columns per line.
        if (namesOnly)
            PrintLine(line.lastName);
        else
            PrintLine(QStringLiteral("%1\t%2\t%3\t%4")
                          .arg(line.lastName, line.firstName, line.mobile, line.sent));
    }
    return kExitDone;
}

int Add(CliSession& session, const Arguments& arguments) {
    ArgumentRecipientForm form({{app::RecipientField::LastName, arguments.Value("last-name")},
                                {app::RecipientField::FirstName, arguments.Value("first-name")},
                                {app::RecipientField::Mobile, arguments.Value("mobile")},
                                {app::RecipientField::Email, arguments.Value("email")},
                                {app::RecipientField::Fax, arguments.Value("fax")}});
    // A new recipient: an empty RecipientData. OnOk's answer decides done or refused.
    app::RecipientFlow flow(session.program().Records(), form, app::RecipientData{});
    return flow.OnOk() ? kExitDone : kExitRefused;
}

int Remove(CliSession& session, const QString& who) {
    std::int32_t number = 0;
    // FindDirectoryEntry turns a name or number into the entry's number; any other code it returns
    // is passed on unchanged.
    if (const int found = FindDirectoryEntry(session, who, &number); found != kExitDone)
        return found;
    NoRecipientDialog noDialog;
    app::DirectoryCommands commands(session.program().Records(), noDialog);
    if (commands.DeleteRecipient(number))
        return kExitDone;
    // A deletion that failed because a question was answered No (no --yes) is a refusal; any other
    // failure is a failure.
    return session.person().declinedQuestion() ? kExitRefused : kExitFailed;
}

bool ReadKind(const Arguments& arguments, app::ContactFileKind* kind) {
    const QString format = arguments.Value("format");
    // No --format means Guess. A format other than exactly "vcard" or "csv" is refused, including
    // "--format=" and "VCARD".
    if (!arguments.Has("format"))
        *kind = app::ContactFileKind::Guess;
    else if (format == QLatin1String("vcard"))
        *kind = app::ContactFileKind::Vcard;
    else if (format == QLatin1String("csv"))
        *kind = app::ContactFileKind::Csv;
    else
        return false;
    return true;
}

// Refused, and any value not listed, prints as "refusé".
QString VerdictText(app::ImportVerdict verdict) {
    switch (verdict) {
        case app::ImportVerdict::Add:
            return Translate("ajouté");
        case app::ImportVerdict::Duplicate:
            return Translate("doublon");
        case app::ImportVerdict::Refused:
            break;
    }
    return Translate("refusé");
}

// The preview on standard output (what will be added, the duplicates, the refusals and why),
// then the contacts added unless `dryRun`.
int Import(CliSession& session, const QString& file, app::ContactFileKind kind, bool dryRun) {
    app::ProgramFiles& files = session.program().Files();
    app::ImportPlan plan;
    QString error;
    bool planned = false;
    // "-" reads the contacts from standard input.
    if (file == QLatin1String("-")) {
        QFile input;
        std::string bytes;
        if (input.open(stdin, QIODevice::ReadOnly)) {
            // One byte over the limit is read so that an oversized input can be told from one
            // exactly at the limit without reading it all.
            const QByteArray read = input.read(static_cast<qint64>(app::kMaxContactFileBytes) + 1);
            bytes.assign(read.constData(), static_cast<std::size_t>(read.size()));
        }
        // If standard input cannot be opened, the bytes stay empty and are handed to planning like
        // any other input.
        if (bytes.size() > app::kMaxContactFileBytes) {
            error = Translate("Le fichier de contacts est trop grand.");
        } else {
            planned = app::PlanContactImportBytes(files, bytes, kind, &plan, &error);
        }
    } else {
        planned = app::PlanContactImport(files, file.toStdString(), kind, &plan, &error);
    }
    if (!planned) {
        session.person().MessageBox(error, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    for (const app::ImportItem& item : plan.items) {
        PrintLine(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                      .arg(VerdictText(item.verdict), item.lastName, item.firstName, item.mobile,
                           item.reason));
    }
    std::size_t added = 0;
    std::size_t skipped = 0;
    // The preview is printed before anything is applied, so a failing apply still leaves the
    // preview on standard output.
    if (!dryRun && !app::ApplyContactImport(files, plan, &added, &skipped, &error)) {
        session.person().MessageBox(error, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    // A dry run counts what the import would add; a real one what it added.
    if (dryRun)
        added = plan.Count(app::ImportVerdict::Add);
    // Contacts that ApplyContactImport skipped are added to the duplicate count; in a dry run
    // skipped stays 0.
    session.person().ShowStatus(Translate(dryRun ? "%1 à ajouter, %2 doublon(s), %3 refusé(s)"
                                                 : "%1 ajouté(s), %2 doublon(s), %3 refusé(s)")
                                    .arg(added)
                                    .arg(plan.Count(app::ImportVerdict::Duplicate) + skipped)
                                    .arg(plan.Count(app::ImportVerdict::Refused)));
    return kExitDone;
}

// vCard unless asked for CSV or named ".csv"; "-" writes to standard output.
int Export(CliSession& session, const QString& file, app::ContactFileKind kind) {
    app::ProgramFiles& files = session.program().Files();
    // Guessing for export looks only at the ".csv" ending, ignoring case; anything else is written
    // as vCard.
    if (kind == app::ContactFileKind::Guess)
        kind = file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                   ? app::ContactFileKind::Csv
                   : app::ContactFileKind::Vcard;
    const bool csv = kind == app::ContactFileKind::Csv;
    std::size_t count = 0;
    QString error;
    bool written = false;
    // To standard output the text is written whole, and only once it was built.
    if (file == QLatin1String("-")) {
        std::string text;
        written = csv ? app::DirectoryCsvText(files, &text, &count, &error)
                      : app::DirectoryVcardText(files, &text, &count, &error);
        if (written)
            std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        written = csv ? app::ExportDirectoryCsv(files, file.toStdString(), &count, &error)
                      : app::ExportDirectoryVcard(files, file.toStdString(), &count, &error);
    }
    if (!written) {
        session.person().MessageBox(error, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace

int RunDirectory(const QStringList& words, CliPerson& person) {
    const QString command = QStringLiteral("directory");
    Arguments arguments;
    QString error;
    // --yes and --quiet are accepted by every action; the other options are checked against the
    // action below.
    if (!arguments.Parse(words,
                         {{"names", false},
                          {"last-name", true},
                          {"first-name", true},
                          {"mobile", true},
                          {"email", true},
                          {"fax", true},
                          {"format", true},
                          {"dry-run", false},
                          {"yes", false},
                          {"quiet", false}},
                         &error))
        return RefuseArguments(command, error);
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    const QStringList& rest = arguments.Words();
    const QString action = rest.value(0);
    // Any recipient field option marks the line as an add, and list, remove, import and export
    // refuse it.
    const bool fields = arguments.Has("last-name") || arguments.Has("first-name") ||
                        arguments.Has("mobile") || arguments.Has("email") || arguments.Has("fax");
    // Each action checks its count of words, the action included: list and add take none after it,
    // remove, import and export exactly one.
    if (action == QLatin1String("list")) {
        if (rest.size() != 1 || fields)
            return RefuseArguments(command, Translate("directory list [--names]"));
    } else if (action == QLatin1String("add")) {
        if (rest.size() != 1 || arguments.Has("names"))
            return RefuseArguments(command,
                                   Translate("directory add --last-name NOM --first-name PRÉNOM "
                                             "--mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]"));
    } else if (action == QLatin1String("remove")) {
        if (rest.size() != 2 || fields || arguments.Has("names"))
            return RefuseArguments(command, Translate("directory remove NOM|NUMÉRO [--yes]"));
    } else if (action == QLatin1String("import") || action == QLatin1String("export")) {
        if (rest.size() != 2 || fields || arguments.Has("names") ||
            (action == QLatin1String("export") && arguments.Has("dry-run")))
            return RefuseArguments(command,
                                   Translate("directory import FICHIER|- [--format vcard|csv] "
                                             "[--dry-run] ; directory export FICHIER|- "
                                             "[--format vcard|csv]"));
    } else {
        return RefuseArguments(command, Translate("Commande attendue : directory list, add, "
                                                  "remove, import ou export"));
    }
    // The format is read for every action, so an unknown format is reported before the check that
    // --format goes only with import and export.
    app::ContactFileKind kind = app::ContactFileKind::Guess;
    if (!ReadKind(arguments, &kind))
        return RefuseArguments(
            command,
            Translate("Format inconnu : %1 (vcard ou csv)").arg(arguments.Value("format")));
    // This catches --format or --dry-run given with list, add or remove, which their own checks
    // above let through.
    const bool fileOptions = arguments.Has("format") || arguments.Has("dry-run");
    if (fileOptions && action != QLatin1String("import") && action != QLatin1String("export"))
        return RefuseArguments(command, Translate("--format et --dry-run vont avec import et "
                                                  "export"));

    // Every argument check comes before the session opens, so a refused command line never takes
    // the lock or reads the configuration.
    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    if (action == QLatin1String("list"))
        return List(session, arguments.Has("names"));
    if (action == QLatin1String("add"))
        return Add(session, arguments);
    if (action == QLatin1String("import"))
        return Import(session, rest[1], kind, arguments.Has("dry-run"));
    if (action == QLatin1String("export"))
        return Export(session, rest[1], kind);
    // By now the action can only be remove, the others having returned or been refused above.
    return Remove(session, rest[1]);
}

}  // namespace ondapost::cli
