// "groups list|show|add|remove": the groups page's list, and the group editor and "Supprimer"
// run from the command line.
#include <QCoreApplication>
#include <algorithm>

#include "app/recipients/directory_lines.h"
#include "app/recipients/group_commands.h"
#include "app/recipients/group_editor_flow.h"
#include "app/recipients/group_names.h"
#include "cli/arguments.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/recipient_match.h"

namespace ondapost::cli {
namespace {

// Translation context for every text of the groups command; translators find these strings under
// "CliGroups".
constexpr char kContext[] = "CliGroups";

// Returns the translated text for the current language; Qt gives back the source text itself when
// no translation is loaded.
QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The group editor as the command line fills it: the name given, and the recipients picked
// by slot from "Liste des destinataires".
class ArgumentGroupForm : public app::GroupEditorForm {
  public:
    explicit ArgumentGroupForm(QString name) : name_(std::move(name)) {}
    QString Name() const override { return name_; }
    void SetName(const QString& name) override { name_ = name; }
    // Only the recipients list is kept, because slots are looked up in it. Any earlier selection
    // is cleared since its row numbers referred to the previous list.
    void ShowLists(const app::GroupLineList&, const app::GroupLineList& recipients) override {
        recipients_ = recipients;
        selected_.clear();
    }
    // The command line only adds recipients, so no member is ever selected for removal.
    std::vector<int> SelectedMembers() const override { return {}; }
    std::vector<int> SelectedRecipients() const override { return selected_; }
    // Without a window there is nothing to enable, focus or close, so these three do nothing.
    void EnableControls(const app::GroupEditorControls&) override {}
    void Focus(app::GroupEditorField) override {}
    void Close(bool) override {}

    // Selects the recipients at these picked; false when one is not in the list.
    bool SelectSlots(const std::vector<std::int32_t>& picked) {
        selected_.clear();
        for (const std::int32_t slot : picked) {
            const std::vector<int> rows = recipients_.RowsOf({slot});
            if (rows.empty())
                return false;
            selected_.push_back(rows.front());
        }
        return true;
    }

  private:
    QString name_;
    app::GroupLineList recipients_;
    std::vector<int> selected_;
};

// Runs the editor without a window: a new group with its members, or the members shown.
class ArgumentGroupEditor : public app::GroupEditorFormRunner {
  public:
    ArgumentGroupEditor(app::PersonAndFiles program, QString name, std::vector<std::int32_t> picked,
                        bool showOnly)
        : program_(program),
          name_(std::move(name)),
          picked_(std::move(picked)),
          showOnly_(showOnly) {}

    // Show mode opens the form on startName, prints each member as "name<TAB>mobile", cancels and
    // returns startName so the caller counts it as a success. Add mode sets the name, picks the
    // slots and then adds and confirms. The flow is told of each change (OnNameChanged,
    // OnSelectionChanged) before the next step reads it. A missing slot or a refused OnOk gives
    // nullopt.
    std::optional<QString> RunGroupEditor(const QString& startName) override {
        ArgumentGroupForm form(showOnly_ ? startName : name_);
        app::GroupEditorFlow flow(program_, form, startName);
        flow.Initialise();
        if (showOnly_) {
            const app::GroupLineList& members = flow.members();
            for (std::size_t row = 0; row < members.size(); ++row)
                PrintLine(QStringLiteral("%1\t%2").arg(members.Name(row), members.Mobile(row)));
            flow.OnCancel();
            return startName;
        }
        form.SetName(name_);
        flow.OnNameChanged();
        if (!form.SelectSlots(picked_)) {
            flow.OnCancel();
            return std::nullopt;
        }
        flow.OnSelectionChanged();
        flow.OnAdd();
        if (!flow.OnOk())
            return std::nullopt;
        return flow.name();
    }

  private:
    app::PersonAndFiles program_;
    QString name_;
    std::vector<std::int32_t> picked_;
    bool showOnly_;
};

// Prints the group names sorted with the program's list order, one per line. It returns kExitDone
// even when there are no groups.
int List() {
    QStringList names = app::GroupNames();
    app::SortListTexts(names);
    for (const QString& name : names)
        PrintLine(name);
    return kExitDone;
}

}  // namespace

// Checks the shape of the arguments before any data is opened, so a malformed command exits with
// kExitRefused without taking the lock. "list" takes no name; "show" and "remove" take exactly one
// name and no --members; "add" takes one name and an optional --members.
int RunGroups(const QStringList& words, CliPerson& person) {
    const QString command = QStringLiteral("groups");
    Arguments arguments;
    QString error;
    if (!arguments.Parse(words, {{"members", true}, {"yes", false}, {"quiet", false}}, &error))
        return RefuseArguments(command, error);
    person.SetOptions(arguments.Has("yes"), arguments.Has("quiet"));
    const QStringList& rest = arguments.Words();
    const QString action = rest.value(0);
    if (action == QLatin1String("list")) {
        if (rest.size() != 1 || arguments.Has("members"))
            return RefuseArguments(command, Translate("groups list"));
    } else if (action == QLatin1String("show") || action == QLatin1String("remove")) {
        if (rest.size() != 2 || arguments.Has("members"))
            return RefuseArguments(command, Translate("groups %1 NOM").arg(action));
    } else if (action == QLatin1String("add")) {
        if (rest.size() != 2)
            return RefuseArguments(command, Translate("groups add NOM [--members NOM,NUMÉRO,…]"));
    } else {
        return RefuseArguments(command,
                               Translate("Commande attendue : groups list, show, add ou remove"));
    }

    // Any failure to open the session (locked, unreadable data, and so on) is returned unchanged
    // as the exit code.
    CliSession session(person);
    if (const int opened = session.Open(); opened != kExitDone)
        return opened;
    if (action == QLatin1String("list"))
        return List();
    const QString name = rest[1];
    if (action == QLatin1String("remove")) {
        // GroupCommands needs an editor runner, so "remove" hands it a show-only one.
        ArgumentGroupEditor noEditor(session.program().Records(), name, {}, true);
        app::GroupCommands commands(session.program().Records(), noEditor);
        if (commands.DeleteGroup(name))
            return kExitDone;
        // A declined confirmation (no --yes), or a refusal with no warning shown, counts as
        // refused. A refusal after a warning was shown counts as failed.
        return person.declinedQuestion() || !person.warned() ? kExitRefused : kExitFailed;
    }
    if (action == QLatin1String("show")) {
        ArgumentGroupEditor shower(session.program().Records(), name, {}, true);
        app::GroupCommands commands(session.program().Records(), shower);
        return commands.ChangeGroup(name).has_value() ? kExitDone : kExitRefused;
    }
    std::vector<std::int32_t> picked;
    // The --members list is split on commas, and blank items such as the middle one of "Dupont,
    // ,0612…" are skipped. Each item is resolved to a directory slot, and the first unresolved one
    // ends the command with its code. A slot named twice is kept once.
    for (const QString& member : arguments.Value("members").split(QLatin1Char(','))) {
        if (member.trimmed().isEmpty())
            continue;
        std::int32_t slot = 0;
        if (const int found = FindDirectoryEntry(session, member, &slot); found != kExitDone)
            return found;
        if (std::find(picked.begin(), picked.end(), slot) == picked.end())
            picked.push_back(slot);
    }
    ArgumentGroupEditor editor(session.program().Records(), name, picked, false);
    app::GroupCommands commands(session.program().Records(), editor);
    // NewGroup runs the editor above in add mode; an empty result means the group was not created.
    return commands.NewGroup().has_value() ? kExitDone : kExitRefused;
}

}  // namespace ondapost::cli
