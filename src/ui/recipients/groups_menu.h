// The popup menu of the group send page's "Groupes..." button.
#pragma once

#include <QString>
#include <optional>

#include "app/program.h"

class QWidget;

namespace ondapost::ui {

// Shows the menu at `button` (its top-left corner 20 pixels left of the button's right edge
// and 10 pixels below its top) for the recipient field's current text, and runs the chosen
// command. Returns the text the recipient field must show afterwards (the created or changed
// group's name), or nothing. The groups page and the send page's list have been told of the
// change (RecipientNotices::groupsChanged) before it returns.
std::optional<QString> ShowGroupsMenu(app::Program& program, QWidget* button,
                                      const QString& recipientField);

}  // namespace ondapost::ui
