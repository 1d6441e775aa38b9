// The account dialog's form ("Compte client"): creation of an account, then its activation
// with the password that arrives by SMS. The form only shows and reads its controls; what the
// buttons and edits do is the account flow's (app::AccountFlow), which reaches the form
// through app::AccountForm. RunAccountDialog puts the two together.
#pragma once

#include <QDialog>
#include <memory>

#include "app/account/account_form.h"
#include "app/program.h"
#include "app/seams.h"

class QLineEdit;

namespace ondapost::app {
class AccountFlow;
}

namespace Ui {
class AccountDialog;
}

namespace ondapost::ui {

class AccountDialog : public QDialog, public app::AccountForm {
    Q_OBJECT

  public:
    explicit AccountDialog(QWidget* parent);
    ~AccountDialog() override;

    // app::AccountForm
    QString Field(app::AccountField field) const override;
    void SetField(app::AccountField field, const QString& text) override;
    void SetCountryEntries(const QStringList& entries) override;
    int CountryIndex() const override;
    void SetCountryIndex(int index) override;
    void EnableControls(const app::AccountControls& controls) override;
    void Focus(app::AccountField field) override;
    std::optional<app::CreationModeChoice> RunCreationMode(
        const app::CreationModePreset& preset) override;
    void Close(bool accepted) override;

    // The control showing a field (the country list for CountryList).
    QWidget* Control(app::AccountField field) const;
    QWidget* createButton() const;
    QWidget* activateButton() const;
    QWidget* resendButton() const;
    QWidget* cancelButton() const;
    QWidget* providerButton() const;

  signals:
    // The person's own edits (not the flow's writes).
    void mobileEdited();
    void countryCodeEdited();
    void countryChosen();
    void passwordEdited();
    void createClicked();
    void activateClicked();
    void resendClicked();
    void cancelClicked();
    void providerClicked();

  protected:
    // Escape and the window's close button act as "Annuler": the flow decides whether the
    // dialog ends.
    void reject() override;

  private:
    QLineEdit* Edit(app::AccountField field) const;

    std::unique_ptr<Ui::AccountDialog> form_;
};

// Hands the form's events to the flow.
void ConnectAccountFlow(AccountDialog& form, app::AccountFlow& flow);

// Runs the account dialog modally in `mode` with its flow; returns when it has closed.
void RunAccountDialog(app::Program& program, app::AccountMode mode, QWidget* parent);

}  // namespace ondapost::ui
