// "Détail de l'envoi groupé": the members of one group send, newest first, each with the
// picture of its state, and the detail pane of the selected member.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "ui/journal/journal_model.h"

namespace Ui {
class BatchDetailDialog;
}

namespace ondapost::app {
class Program;
}

namespace ondapost::ui {

class BatchDetailDialog : public QDialog {
    Q_OBJECT

  public:
    BatchDetailDialog(app::Program& program, std::int32_t batchNumber, QWidget* parent);
    ~BatchDetailDialog() override;

    void ShowSelection();
    JournalModel* model() const { return model_; }
    Ui::BatchDetailDialog& form() { return *ui_; }

  private:
    app::Program& program_;
    std::unique_ptr<Ui::BatchDetailDialog> ui_;
    JournalModel* model_;
};

}  // namespace ondapost::ui
