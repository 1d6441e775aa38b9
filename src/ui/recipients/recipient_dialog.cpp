/*
 * Implements the recipient form that app::RecipientFlow drives, as five line edits. The
 * constructor caps each edit at the flow's field limit and guards it: mobile and fax are counted
 * as numbers, the other fields as characters. Pressing "OK" only emits okClicked, and the flow
 * checks the fields and ends the dialog through Close. RecipientDialogRunner builds one dialog and
 * one flow for each run and returns whether it ended accepted.
 */
#include "ui/recipients/recipient_dialog.h"

#include <QLineEdit>

#include "app/recipients/recipient_flow.h"
#include "ui/text_field_guard.h"
#include "ui_recipient_dialog.h"

namespace ondapost::ui {

using app::RecipientField;

namespace {

bool IsNumberField(RecipientField field) {
    return field == RecipientField::Mobile || field == RecipientField::Fax;
}

}  // namespace

RecipientDialog::RecipientDialog(QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::RecipientDialog>()) {
    form_->setupUi(this);
    for (const RecipientField field :
         {RecipientField::LastName, RecipientField::FirstName, RecipientField::Mobile,
          RecipientField::Email, RecipientField::Fax}) {
        QLineEdit* edit = Edit(field);
        // The edit's maximum length comes from the same limit the flow checks.
        edit->setMaxLength(static_cast<int>(app::RecipientFlow::FieldLimit(field)));
        GuardField(edit,
                   IsNumberField(field) ? app::FieldCount::Number : app::FieldCount::Characters);
    }
    // "OK" does not accept the dialog directly. The flow answering okClicked decides whether it
    // closes.
    connect(form_->okButton, &QPushButton::clicked, this, &RecipientDialog::okClicked);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RecipientDialog::~RecipientDialog() = default;

// Maps each of the five fields to its edit; any other value gives null.
QLineEdit* RecipientDialog::Edit(RecipientField field) const {
    switch (field) {
        case RecipientField::LastName:
            return form_->lastNameEdit;
        case RecipientField::FirstName:
            return form_->firstNameEdit;
        case RecipientField::Mobile:
            return form_->mobileEdit;
        case RecipientField::Email:
            return form_->emailEdit;
        case RecipientField::Fax:
            return form_->faxEdit;
    }
    return nullptr;
}

QWidget* RecipientDialog::okButton() const {
    return form_->okButton;
}

QWidget* RecipientDialog::cancelButton() const {
    return form_->cancelButton;
}

QString RecipientDialog::Field(RecipientField field) const {
    return Edit(field)->text();
}

void RecipientDialog::SetField(RecipientField field, const QString& text) {
    QLineEdit* edit = Edit(field);
    // A longer text (an MS Outlook contact's) is shown whole: "OK" refuses it when it cannot
    // be stored, rather than the field cutting it unseen.
    FieldGuard* guard = GuardOf(edit);
    const int limit = static_cast<int>(app::RecipientFlow::FieldLimit(field));
    // The guard's limit is raised to the text's counted length when that is longer. For example, a
    // limit of 20 and a 25-character text give 25.
    guard->SetLimit(std::max(limit, app::CountedLength(text, guard->rule().count)));
    edit->setText(text);
}

void RecipientDialog::Focus(RecipientField field) {
    Edit(field)->setFocus();
    // The text is selected, so typing replaces the value being pointed out.
    Edit(field)->selectAll();
}

void RecipientDialog::Close(bool accepted) {
    if (accepted) {
        accept();
    } else {
        reject();
    }
}

// The flow takes the form and the start data, and Initialise fills the fields before exec. The
// lambda captures the flow by reference, which holds because exec returns before the form and the
// flow leave scope.
bool RecipientDialogRunner::RunRecipientDialog(const app::RecipientData& start) {
    RecipientDialog form(parent_);
    app::RecipientFlow flow(program_.Records(), form, start);
    flow.Initialise();
    QObject::connect(&form, &RecipientDialog::okClicked, &form, [&flow] { flow.OnOk(); });
    return form.exec() == QDialog::Accepted;
}

}  // namespace ondapost::ui
