// The recipient dialog ("Destinataire"): the five fields of one recipient. The form shows and
// reads them; checking and storing is the behaviour's (app::RecipientFlow).
#pragma once

#include <QDialog>
#include <memory>

#include "app/program.h"
#include "app/recipients/recipient_form.h"

class QLineEdit;

namespace Ui {
class RecipientDialog;
}

namespace ondapost::ui {

class RecipientDialog : public QDialog, public app::RecipientForm {
    Q_OBJECT

  public:
    explicit RecipientDialog(QWidget* parent);
    ~RecipientDialog() override;

    // app::RecipientForm
    QString Field(app::RecipientField field) const override;
    void SetField(app::RecipientField field, const QString& text) override;
    void Focus(app::RecipientField field) override;
    void Close(bool accepted) override;

    QLineEdit* Edit(app::RecipientField field) const;
    QWidget* okButton() const;
    QWidget* cancelButton() const;

  signals:
    void okClicked();

  private:
    std::unique_ptr<Ui::RecipientDialog> form_;
};

// Runs the recipient dialog with its behaviour, parented to a widget.
class RecipientDialogRunner : public app::RecipientFormRunner {
  public:
    RecipientDialogRunner(app::Program& program, QWidget* parent)
        : program_(program), parent_(parent) {}
    bool RunRecipientDialog(const app::RecipientData& start) override;

  private:
    app::Program& program_;
    QWidget* parent_;
};

}  // namespace ondapost::ui
