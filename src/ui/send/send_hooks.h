// What the send pages ask of the recipient dialogs. An empty function means the real one: the
// groups menu (ShowGroupsMenu) and the recipient selection dialog (RunRecipientSelection);
// tests put their own in place of these modal runs.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ondapost::ui {

struct SendPageHooks {
    // The group page's "Groupes..." button: the groups popup menu under `button` for the
    // recipient field's text; the text the field shows afterwards, if any.
    std::function<std::optional<QString>(QWidget* button, const QString& field)> groupsButton;
    // The single page's directory button: the recipient selection dialog. True with the
    // chosen number and name.
    std::function<bool(QWidget* parent, QString* number, QString* name)> pickRecipient;
};

}  // namespace ondapost::ui
