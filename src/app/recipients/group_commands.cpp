/*
 * Runs the group commands over the group editor and the group files. A command that names a group
 * first resolves it through FindGroup, which converts the trimmed name to Windows-1252 and looks
 * up the stored name. It warns with kNoSuchGroup when nothing matches. Deletion asks first,
 * deletes by the stored name and then notifies groupsChanged; a failure shows kGroupDeleteFailed.
 */
#include "app/recipients/group_commands.h"

#include "app/fields/text_boundary.h"
#include "app/recipients/group_names.h"
#include "app/strings.h"
#include "data/userdata/groups.h"

using namespace ondapost::data;

namespace ondapost::app {
GroupCommands::GroupCommands(Program& program, GroupEditorFormRunner& editor)
    : program_(program), editor_(editor) {}

std::optional<QString> GroupCommands::FindGroup(const QString& name) {
    std::string stored;
    // A name with a character outside Windows-1252 can match no stored group, so it is cleared and
    // gets the same warning.
    if (ToWindows1252(name.trimmed(), &stored)) {
        stored = ExistingGroupName(stored);
    } else {
        stored.clear();
    }
    if (stored.empty()) {
        program_.person().MessageBox(Text(ids::kNoSuchGroup), BoxIcon::Warning, BoxButtons::Ok);
        return std::nullopt;
    }
    return FromWindows1252(stored);
}

std::optional<QString> GroupCommands::NewGroup() {
    return editor_.RunGroupEditor(QString());
}

// The editor receives the stored spelling, not the text that was typed.
std::optional<QString> GroupCommands::ChangeGroup(const QString& name) {
    const std::optional<QString> stored = FindGroup(name);
    if (!stored) {
        return std::nullopt;
    }
    return editor_.RunGroupEditor(*stored);
}

bool GroupCommands::DeleteGroup(const QString& name) {
    const std::optional<QString> stored = FindGroup(name);
    if (!stored) {
        return false;
    }
    if (program_.person().MessageBox(Text(ids::kDeleteGroupQuestion), BoxIcon::Question,
                                     BoxButtons::YesNo) != BoxAnswer::Yes) {
        return false;
    }
    std::string file;
    GroupFile groups;
    if (!ToWindows1252(*stored, &file) || !groups.DeleteGroup(file)) {
        program_.person().MessageBox(Text(ids::kGroupDeleteFailed), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    program_.Notices().NotifyGroupsChanged();
    return true;
}

}  // namespace ondapost::app
