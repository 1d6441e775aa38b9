// What the send pages ask of the recipients work (the directory and group dialogs), through
// functions it fills in; an empty one does nothing.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ondapost::ui {

struct SendPageHooks {
    // The group page's "Groupes..." button: the groups popup menu under `button`.
    std::function<void(QWidget* button)> groupsButton;
    // The single page's directory button: the recipient selection dialog. True with the
    // chosen number and name.
    std::function<bool(QWidget* parent, QString* number, QString* name)> pickRecipient;
};

}  // namespace ondapost::ui
