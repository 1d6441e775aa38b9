// The three commands of the directory lists, shared by the directory page and the recipient
// selection dialog: "Nouveau...", "Modifier..." and "Supprimer". Each tells the views
// (directoryChanged) after a change, so every list shows it.
#pragma once

#include <cstdint>

#include "app/program.h"
#include "app/recipients/recipient_form.h"

namespace ondapost::app {

// The buttons of a directory list.
enum class DirectoryCommand { New, Change, Delete };

class DirectoryCommands {
  public:
    DirectoryCommands(Program& program, RecipientFormRunner& dialog);

    // Runs `command` on the line's recipient `number` (0 when no line is selected: only
    // "Nouveau..." does anything then); true when it changed the directory.
    bool Run(DirectoryCommand command, std::int32_t number);

    // Runs the recipient dialog for a new entry; true when one was stored.
    bool NewRecipient();
    // Runs the recipient dialog on the line's recipient (a directory entry, or the MS Outlook
    // contact -number); true when the change was stored.
    bool ChangeRecipient(std::int32_t number);
    // Asks, then deletes the line's recipient. A directory entry leaves every group with it,
    // so that a later entry taking its slot joins none of them. True when deleted.
    bool DeleteRecipient(std::int32_t number);

  private:
    void Warn(int messageId);
    // kDirectoryUnavailable, or why a directory that is there cannot be read.
    void WarnCannotOpen(const data::OpenOutcome& outcome);

    Program& program_;
    RecipientFormRunner& dialog_;
};

// Removes entry `number` from every group file, each of its occurrences, whatever other files
// lie beside them.
void RemoveFromEveryGroup(std::int32_t number);

}  // namespace ondapost::app
