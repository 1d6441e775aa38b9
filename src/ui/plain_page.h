// The panel a tree item shows until its real page exists: the page's title, nothing else.
#pragma once

#include "ui/page_panel.h"

namespace ondapost::ui {

class PlainPage : public PagePanel {
    Q_OBJECT

  public:
    PlainPage(const QString& title, QWidget* parent);
};

}  // namespace ondapost::ui

namespace ondapost::ui {

// The settings item's panel until the settings page exists: it never holds changes.
class PlainSettingsPage : public SettingsPanel {
    Q_OBJECT

  public:
    PlainSettingsPage(const QString& title, QWidget* parent);

    bool HasChanges() const override { return false; }
    bool Save() override { return true; }
    void Restore() override {}
};

}  // namespace ondapost::ui
