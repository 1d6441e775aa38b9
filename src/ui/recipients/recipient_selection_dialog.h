// The recipient selection dialog ("Sélection du destinataire"), opened from the single send
// page: the directory page's list (MS Outlook contacts included exactly when that page shows
// them) with "Ok" and the same three commands. It returns the chosen line's texts.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "app/program.h"
#include "ui/recipients/directory_command_buttons.h"

class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class RecipientSelectionDialog;
}

namespace ondapost::ui {

class DirectoryModel;

// What the dialog returns: the line's name, its first name column (followed by " *" for an
// MS Outlook contact) and its mobile number. The single page shows "name firstName".
struct RecipientChoice {
    QString name;
    QString firstName;
    QString number;
};

class RecipientSelectionDialog : public QDialog {
    Q_OBJECT

  public:
    RecipientSelectionDialog(app::Program& program, QWidget* parent);
    ~RecipientSelectionDialog() override;

    // Fills the list from the directory (and MS Outlook when it is shown).
    void Refill();
    // The chosen line, once the dialog ended with "Ok".
    const std::optional<RecipientChoice>& choice() const { return choice_; }

    QTableView* list() const;
    // Says why a directory that is there cannot be read; hidden otherwise.
    QLabel* unreadableNotice() const;
    DirectoryModel* model() const { return model_; }
    QPushButton* okButton() const;
    QPushButton* newButton() const;
    QPushButton* changeButton() const;
    QPushButton* deleteButton() const;

  private:
    void ApplyEnabling();
    int SelectedNumber() const;
    void OnOk();
    DirectoryCommandButtons commandButtons() const;
    void RunCommand(app::DirectoryCommand command);

    app::Program& program_;
    std::unique_ptr<Ui::RecipientSelectionDialog> form_;
    DirectoryModel* model_;
    std::optional<RecipientChoice> choice_;
};

// Runs the dialog modally; the chosen recipient, or nothing when it was cancelled.
std::optional<RecipientChoice> RunRecipientSelection(app::Program& program, QWidget* parent);

}  // namespace ondapost::ui
