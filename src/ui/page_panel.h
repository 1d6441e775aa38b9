// The pages shown right of the navigation tree, behind one small interface so that each page
// can be built on its own and slotted into the main window.
#pragma once

#include <QWidget>
#include <functional>

#include "app/send/send_draft.h"

namespace ondapost::ui {

// The five pages, in the order of the navigation tree's items.
enum class PageIndex { Send = 0, Journal = 1, Directory = 2, Groups = 3, Settings = 4 };
inline constexpr int kPageCount = 5;

class PagePanel : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // Reads the page's content again from the program's data (after a start-up check, an
    // account change or a send run).
    virtual void Reload() {}
    // Disabled while a gateway exchange that the page started runs.
    virtual void SetPageEnabled(bool enabled) { setEnabled(enabled); }
    // What the person typed on the page, handed over when the main window makes its pages
    // again (a language switch) to the page made in its place.
    virtual void KeepDraft(app::PageDrafts* /*drafts*/) const {}
    virtual void RestoreDraft(const app::PageDrafts& /*drafts*/) {}
};

// The settings page: it can hold edits that are not saved yet.
class SettingsPanel : public PagePanel {
    Q_OBJECT

  public:
    using PagePanel::PagePanel;

    virtual bool HasChanges() const = 0;
    // Saves the edits; false when they could not be saved (the page says why).
    virtual bool Save() = 0;
    // Drops the edits and shows the saved settings again.
    virtual void Restore() = 0;
};

// Makes the page of one tree item as a child of `parent`. The settings page must be a
// SettingsPanel. Returning null makes the main window show a plain panel instead.
using PageFactory = std::function<PagePanel*(PageIndex, QWidget* parent)>;

}  // namespace ondapost::ui
