// "Nouveau...", "Modifier..." and "Supprimer", the buttons the directory page and the recipient
// selection dialog share: each runs its command (app::DirectoryCommands) on the selected line,
// with the recipient dialog over the list's window.
#pragma once

#include <cstdint>
#include <functional>

#include "app/program.h"
#include "app/recipients/directory_commands.h"

class QPushButton;
class QWidget;

namespace ondapost::ui {

struct DirectoryCommandButtons {
    QPushButton* newButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;

    // A click runs `run` with the button's command; `context` ends the connections.
    void Connect(QWidget* context, const std::function<void(app::DirectoryCommand)>& run) const;
    // "Nouveau..." while the list is `active`; the two others when a line is selected too.
    void Enable(bool active, bool selected) const;
};

// Runs `command` on the line's recipient `number` (0 when none is selected), the recipient
// dialog over `parent`.
void RunDirectoryCommand(app::Program& program, QWidget* parent, app::DirectoryCommand command,
                         std::int32_t number);

}  // namespace ondapost::ui
