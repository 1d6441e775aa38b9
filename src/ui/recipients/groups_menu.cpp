/*
 * Builds a three-entry popup for the groups button, enables each entry from app::GroupMenuState on
 * the recipient field's text, and waits in exec for a choice. A chosen entry becomes an
 * app::GroupMenuCommand, run by app::RunGroupMenuCommand with a group editor over the button's
 * window, and a dismissed menu returns nothing.
 */
#include "ui/recipients/groups_menu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include "app/recipients/group_menu.h"
#include "ui/recipients/group_editor_dialog.h"

namespace ondapost::ui {

std::optional<QString> ShowGroupsMenu(app::Program& program, QWidget* button,
                                      const QString& recipientField) {
    const app::GroupMenuEnabling enabling = app::GroupMenuState(recipientField);
    QMenu menu(button);
    menu.setObjectName(QStringLiteral("groupsMenu"));
    QAction* newGroup =
        menu.addAction(QCoreApplication::translate("GroupsMenu", "&Nouveau groupe"));
    QAction* changeGroup =
        menu.addAction(QCoreApplication::translate("GroupsMenu", "&Modifier ce groupe"));
    QAction* deleteGroup =
        menu.addAction(QCoreApplication::translate("GroupsMenu", "&Supprimer ce groupe"));
    newGroup->setEnabled(enabling.newGroup);
    changeGroup->setEnabled(enabling.changeGroup);
    deleteGroup->setEnabled(enabling.deleteGroup);

    // exec blocks until the menu closes and returns null when nothing was chosen, which falls to
    // the last branch; disabled entries cannot be chosen.
    const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(button->width() - 20, 10)));
    app::GroupMenuCommand command;
    if (chosen == newGroup) {
        command = app::GroupMenuCommand::NewGroup;
    } else if (chosen == changeGroup) {
        command = app::GroupMenuCommand::ChangeGroup;
    } else if (chosen == deleteGroup) {
        command = app::GroupMenuCommand::DeleteGroup;
    } else {
        return std::nullopt;
    }
    // The editor is placed over the button's window rather than over the button itself.
    GroupEditorDialogRunner editor(program, button->window());
    return app::RunGroupMenuCommand(program.Records(), editor, command, recipientField);
}

}  // namespace ondapost::ui
