/*
 * Wires and enables the three directory command buttons, and runs a command through
 * app::DirectoryCommands with a recipient dialog runner over the given widget. Connect and Enable
 * dereference the three button pointers, so all three must be set before either is called.
 */
#include "ui/recipients/directory_command_buttons.h"

#include <QPushButton>

#include "ui/recipients/recipient_dialog.h"

namespace ondapost::ui {

void DirectoryCommandButtons::Connect(QWidget* context,
                                      const std::function<void(app::DirectoryCommand)>& run) const {
    // Each lambda holds its own copy of `run`, so the caller's function object need not outlive
    // the connections.
    QObject::connect(newButton, &QPushButton::clicked, context,
                     [run] { run(app::DirectoryCommand::New); });
    QObject::connect(changeButton, &QPushButton::clicked, context,
                     [run] { run(app::DirectoryCommand::Change); });
    QObject::connect(deleteButton, &QPushButton::clicked, context,
                     [run] { run(app::DirectoryCommand::Delete); });
}

void DirectoryCommandButtons::Enable(bool active, bool selected) const {
    newButton->setEnabled(active);
    changeButton->setEnabled(active && selected);
    deleteButton->setEnabled(active && selected);
}

void RunDirectoryCommand(app::Program& program, QWidget* parent, app::DirectoryCommand command,
                         std::int32_t number) {
    // The runner and the commands object live only for this call.
    RecipientDialogRunner dialog(program, parent);
    app::DirectoryCommands(program, dialog).Run(command, number);
}

}  // namespace ondapost::ui
