// The directory page ("Annuaire"): the user's recipients, and the MS Outlook contacts when
// "Afficher les données MS Outlook" is ticked, with "Nouveau...", "Modifier..." and
// "Supprimer". What the commands do is the behaviour's (app::DirectoryCommands).
#pragma once

#include <memory>

#include "app/program.h"
#include "ui/page_panel.h"
#include "ui/recipients/directory_command_buttons.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class DirectoryPage;
}

namespace ondapost::ui {

class DirectoryModel;

class DirectoryPage : public PagePanel {
    Q_OBJECT

  public:
    DirectoryPage(app::Program& program, QWidget* parent);
    ~DirectoryPage() override;

    // Reads the directory (and MS Outlook) again; the selected recipient stays selected. A
    // directory that is there but cannot be read shows why in place of the list.
    void Reload() override;
    void SetPageEnabled(bool enabled) override;

    QTableView* list() const;
    DirectoryModel* model() const { return model_; }
    QPushButton* newButton() const;
    QPushButton* changeButton() const;
    QPushButton* deleteButton() const;
    QCheckBox* outlookBox() const;
    // The text shown in place of the list when the directory cannot be read.
    QLabel* unreadableNotice() const;
    // The selected line's signed number; 0 when none is selected.
    int SelectedNumber() const;

  private:
    void ApplyEnabling();
    DirectoryCommandButtons commandButtons() const;
    void RunCommand(app::DirectoryCommand command);
    void OnOutlookClicked(bool checked);

    app::Program& program_;
    std::unique_ptr<Ui::DirectoryPage> form_;
    DirectoryModel* model_;
    bool pageEnabled_ = true;
    bool busy_ = false;
};

}  // namespace ondapost::ui
