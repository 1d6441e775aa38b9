// "Importer des contacts": the plan of an import (what will be added, the duplicates, the
// refusals and why), one line per contact of the file, and "Ajouter" to add, "Annuler" to
// leave the directory as it is.
#pragma once

#include <QDialog>
#include <memory>

#include "app/recipients/contact_files_flow.h"

class QTableView;

namespace Ui {
class ImportPreviewDialog;
}

namespace ondapost::ui {

class ImportPlanModel;

class ImportPreviewDialog : public QDialog, public app::ImportPreview {
    Q_OBJECT

  public:
    explicit ImportPreviewDialog(QWidget* parent);
    ~ImportPreviewDialog() override;

    // Shows the plan modally; true when "Ajouter" was pressed.
    bool Confirm(const app::ImportPlan& plan) override;
    // Fills the dialog without running it (the widget tests).
    void Show(const app::ImportPlan& plan);

    Ui::ImportPreviewDialog& form() { return *form_; }

  private:
    std::unique_ptr<Ui::ImportPreviewDialog> form_;
    ImportPlanModel* model_;
};

}  // namespace ondapost::ui
