// The popup menu of the group send page's "Groupes..." button: "&Nouveau groupe",
// "&Modifier ce groupe" and "&Supprimer ce groupe", the two last acting on the group named in
// the page's recipient field.
#pragma once

#include <QString>
#include <optional>

#include "app/program.h"
#include "app/recipients/group_editor_form.h"

namespace ondapost::app {

enum class GroupMenuCommand { NewGroup = 32775, ChangeGroup = 32774, DeleteGroup = 32773 };

struct GroupMenuEnabling {
    bool newGroup = true;
    bool changeGroup = false;
    bool deleteGroup = false;
    bool operator==(const GroupMenuEnabling&) const = default;
};

// Changing and deleting need a recipient field that is neither empty nor exactly "TOUS LES
// DESTINATAIRES" (kEveryone in capitals).
GroupMenuEnabling GroupMenuState(const QString& recipientField);

// Runs one command of the menu. Returns the text the recipient field shows afterwards: the
// created or changed group's name; nothing when the field stays as it is. The views (the
// groups page, the send page's list) have been told of the change before this returns.
std::optional<QString> RunGroupMenuCommand(Program& program, GroupEditorFormRunner& editor,
                                           GroupMenuCommand command, const QString& recipientField);

}  // namespace ondapost::app
