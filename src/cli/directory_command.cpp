// "directory list|add|remove": the directory page's list and its "Nouveau..." and
// "Supprimer", the recipient dialog filled from the command line.
#include <QCoreApplication>
#include <map>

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

constexpr char kContext[] = "CliDirectory";

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The recipient dialog as the command line fills it: its fields hold the options given.
class ArgumentRecipientForm : public app::RecipientForm {
  public:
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
    bool RunRecipientDialog(const app::RecipientData&) override { return false; }
};

int List(CliSession& session, bool namesOnly) {
    std::vector<app::DirectoryLine> lines;
    QString unreadable;
    if (!app::ReadDirectoryLines(session.program().Records(), false, &lines, &unreadable) &&
        !unreadable.isEmpty()) {
        session.person().MessageBox(unreadable, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    app::SortDirectoryLines(lines);
    for (const app::DirectoryLine& line : lines) {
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
    app::RecipientFlow flow(session.program().Records(), form, app::RecipientData{});
    return flow.OnOk() ? kExitDone : kExitRefused;
}

int Remove(CliSession& session, const QString& who) {
    std::int32_t number = 0;
    if (const int found = FindDirectoryEntry(session, who, &number); found != kExitDone)
        return found;
    NoRecipientDialog noDialog;
    app::DirectoryCommands commands(session.program().Records(), noDialog);
    if (commands.DeleteRecipient(number))
        return kExitDone;
    return session.person().declinedQuestion() ? kExitRefused : kExitFailed;
}

}  // namespace

int RunDirectory(const QStringList& words, CliPerson& person) {
    const QString command = QStringLiteral("directory");
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words,
                         {{"names", false},
                          {"last-name", true},
                          {"first-name", true},
                          {"mobile", true},
                          {"email", true},
                          {"fax", true},
                          {"yes", false},
                          {"quiet", false}},
                         &error))
        return RefuseArguments(command, error);
    const QStringList& rest = arguments.Words();
    const QString action = rest.value(0);
    const bool fields = arguments.Has("last-name") || arguments.Has("first-name") ||
                        arguments.Has("mobile") || arguments.Has("email") || arguments.Has("fax");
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
    } else {
        return RefuseArguments(command, Translate("Commande attendue : directory list, add ou "
                                                  "remove"));
    }

    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    if (action == QLatin1String("list"))
        return List(session, arguments.Has("names"));
    if (action == QLatin1String("add"))
        return Add(session, arguments);
    return Remove(session, rest[1]);
}

}  // namespace ondapost::cli
