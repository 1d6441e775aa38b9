/*
 * Implements the identification dialog, which asks for an account name and a password. OK stays
 * disabled until the user edits a field, and afterwards, like the password field, it is enabled
 * only while the account name is not empty.
 */
#include "ui/account/identification_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/text_field_guard.h"
#include "ui_identification_dialog.h"

namespace ondapost::ui {

IdentificationDialog::IdentificationDialog(const QString& account, const QString& password,
                                           QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::IdentificationDialog>()) {
    form_->setupUi(this);
    GuardField(form_->accountEdit);
    GuardField(form_->passwordEdit);
    form_->accountEdit->setText(account);
    form_->passwordEdit->setText(password);
    form_->okButton->setEnabled(false);
    // A password passed in is shown but locked; an empty one is left editable.
    form_->passwordEdit->setEnabled(password.isEmpty());
    connect(form_->accountEdit, &QLineEdit::textEdited, this, &IdentificationDialog::OnEdited);
    connect(form_->passwordEdit, &QLineEdit::textEdited, this, &IdentificationDialog::OnEdited);
    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    (account.isEmpty() || !password.isEmpty() ? form_->accountEdit : form_->passwordEdit)
        ->setFocus();
}

IdentificationDialog::~IdentificationDialog() = default;

void IdentificationDialog::OnEdited() {
    // Runs only on user edits, and unlocks the password field even if a password was passed in.
    const bool named = !form_->accountEdit->text().isEmpty();
    form_->passwordEdit->setEnabled(named);
    form_->okButton->setEnabled(named);
}

QString IdentificationDialog::account() const {
    return form_->accountEdit->text();
}
QString IdentificationDialog::password() const {
    return form_->passwordEdit->text();
}
QLineEdit* IdentificationDialog::accountEdit() const {
    return form_->accountEdit;
}
QLineEdit* IdentificationDialog::passwordEdit() const {
    return form_->passwordEdit;
}
QPushButton* IdentificationDialog::okButton() const {
    return form_->okButton;
}

}  // namespace ondapost::ui
