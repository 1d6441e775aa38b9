// The group commands, shared by the groups page and the group send page's "Groupes..." menu:
// a new group, changing a group, deleting a group. The views hear of every change through
// the program's notices (groupsChanged).
#pragma once

#include <QString>
#include <optional>

#include "app/program.h"
#include "app/recipients/group_editor_form.h"

namespace ondapost::app {

class GroupCommands {
  public:
    GroupCommands(Program& program, GroupEditorFormRunner& editor);

    // Runs the editor for a new group; its name when one was created.
    std::optional<QString> NewGroup();
    // Runs the editor on the group called `name` (without regard to case); its name after the
    // change. A name no group has is explained (kNoSuchGroup).
    std::optional<QString> ChangeGroup(const QString& name);
    // Asks, then deletes the group called `name`; true when deleted.
    bool DeleteGroup(const QString& name);

  private:
    // The stored name of the group called `name`; shows kNoSuchGroup when there is none.
    std::optional<QString> FindGroup(const QString& name);

    Program& program_;
    GroupEditorFormRunner& editor_;
};

}  // namespace ondapost::app
