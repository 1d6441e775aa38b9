// "Journal d'émission": the journal list (one line per single message or group send, newest
// first), the detail pane of the selected line, "+" for a group send's members, and
// "Mettre à jour", which asks the gateway for the states of the messages still pending, and
// "Exporter...", the journal as a CSV file.
#pragma once

#include <functional>
#include <memory>

#include "app/file_chooser.h"
#include "ui/file_dialogs.h"
#include "ui/journal/journal_model.h"
#include "ui/page_panel.h"

namespace Ui {
class JournalPage;
}

namespace ondapost::app {
class Program;
}

namespace ondapost::ui {

class JournalPage : public PagePanel {
    Q_OBJECT

  public:
    // `othersChanged` reloads the pages that show what a refresh changes besides the journal
    // (the directory's statistics); may be empty.
    JournalPage(app::Program& program, std::function<void()> othersChanged, QWidget* parent);
    ~JournalPage() override;

    // Rebuilds the list from the journal file. A missing journal keeps the list; one that is
    // there but cannot be read shows why in place of the list.
    void Reload() override;
    void SetPageEnabled(bool enabled) override;
    // Fills the detail pane for the selected line.
    void ShowSelection();
    // "Mettre à jour".
    void UpdateStates();
    // "+": the batch detail dialog of the selected group send.
    void ShowBatch();
    // "Exporter...": the journal as a CSV file.
    void ExportJournal();
    // Tests choose the file instead of the dialog (null: the dialog).
    void SetFileChooser(app::FileChooser* chooser) { chooser_ = chooser; }

    JournalModel* model() const { return model_; }
    Ui::JournalPage& form() { return *ui_; }

  private:
    app::Program& program_;
    std::function<void()> othersChanged_;
    std::unique_ptr<Ui::JournalPage> ui_;
    JournalModel* model_;
    DialogFileChooser dialogs_{this};
    app::FileChooser* chooser_ = nullptr;
    bool enabled_ = true;
};

}  // namespace ondapost::ui
