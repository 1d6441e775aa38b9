/*
 * Decides from the recipient field's text which group commands the popup menu allows, and runs the
 * chosen one through GroupCommands.
 */
#include "app/recipients/group_menu.h"

#include "app/recipients/group_commands.h"
#include "app/strings.h"

namespace ondapost::app {
GroupMenuEnabling GroupMenuState(const QString& recipientField) {
    GroupMenuEnabling enabling;
    const bool namesGroup =
        !recipientField.isEmpty() && recipientField != Text(ids::kEveryone).toUpper();
    enabling.changeGroup = namesGroup;
    enabling.deleteGroup = namesGroup;
    return enabling;
}

std::optional<QString> RunGroupMenuCommand(Program& program, GroupEditorFormRunner& editor,
                                           GroupMenuCommand command,
                                           const QString& recipientField) {
    // Enabling is checked again here, so Change or Delete with an empty or everyone field does
    // nothing and returns nothing.
    const GroupMenuEnabling enabling = GroupMenuState(recipientField);
    GroupCommands commands(program, editor);
    switch (command) {
        case GroupMenuCommand::NewGroup:
            return commands.NewGroup();
        case GroupMenuCommand::ChangeGroup:
            if (enabling.changeGroup) {
                return commands.ChangeGroup(recipientField);
            }
            break;
        case GroupMenuCommand::DeleteGroup:
            if (enabling.deleteGroup) {
                // Deleting returns nothing, so the field keeps its text.
                commands.DeleteGroup(recipientField);
            }
            break;
    }
    return std::nullopt;
}

}  // namespace ondapost::app
