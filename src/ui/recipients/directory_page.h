// The directory page ("Annuaire"): the user's recipients, and the MS Outlook contacts when
// "Afficher les données MS Outlook" is ticked, with "Nouveau...", "Modifier..." and
// "Supprimer", and "Importer..." and "Exporter..." (vCard, CSV). What the commands do is the
// behaviour's (app::DirectoryCommands, app::ContactFilesFlow).
#pragma once

#include <memory>

#include "app/program.h"
#include "app/recipients/contact_files_flow.h"
#include "ui/file_dialogs.h"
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
    QPushButton* importButton() const;
    QPushButton* exportButton() const;
    QCheckBox* outlookBox() const;
    // The text shown in place of the list when the directory cannot be read.
    QLabel* unreadableNotice() const;
    // The selected line's signed number; 0 when none is selected.
    int SelectedNumber() const;

    // "Importer..." and "Exporter...".
    void ImportContacts();
    void ExportDirectory();
    // Tests choose the files and answer the preview instead of the dialogs (null: the dialogs).
    void SetFileChooser(app::FileChooser* chooser) { chooser_ = chooser; }
    void SetImportPreview(app::ImportPreview* preview) { preview_ = preview; }

  private:
    void ApplyEnabling();
    DirectoryCommandButtons commandButtons() const;
    void RunCommand(app::DirectoryCommand command);
    void OnOutlookClicked(bool checked);

    app::Program& program_;
    std::unique_ptr<Ui::DirectoryPage> form_;
    DirectoryModel* model_;
    DialogFileChooser dialogs_{this};
    app::FileChooser* chooser_ = nullptr;
    app::ImportPreview* preview_ = nullptr;
    bool pageEnabled_ = true;
    bool busy_ = false;
};

}  // namespace ondapost::ui
