/*
 * Edits a send's options in a modal dialog. The constructor fills the check boxes, date, time and
 * e-mail from app::OpenSendOptions. Values reads the controls back. ApplyEnabling asks the app
 * rules which pickers and fields are usable. TryAccept closes only when app::AcceptSendOptions
 * finds nothing to refuse, and otherwise focuses the refused control. Run writes the values into
 * the record only after "OK".
 */
#include "ui/send/send_options_dialog.h"

#include "app/program.h"
#include "ui/text_field_guard.h"
#include "ui_send_options_dialog.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::ui {
namespace {

// This is the number of characters the e-mail field must be able to show; see the minimum width
// below.
constexpr int kShownAddressLength = 32;

}  // namespace

SendOptionsDialog::SendOptionsDialog(app::Program& program, const SendOptions& record,
                                     QWidget* parent)
    : QDialog(parent), program_(program), ui_(std::make_unique<Ui::SendOptionsDialog>()) {
    ui_->setupUi(this);
    const app::SendOptionsValues values =
        app::OpenSendOptions(record, program.Files().Config(), QDateTime::currentDateTime());
    ui_->deferredCheck->setChecked(values.deferred);
    ui_->successCheck->setChecked(values.emailOnSuccess);
    ui_->failureCheck->setChecked(values.emailOnFailure);
    ui_->flashCheck->setChecked(values.flash);
    ui_->confidentialCheck->setChecked(values.confidential);
    ui_->dateEdit->setDate(values.when.date());
    ui_->timeEdit->setTime(values.when.time());
    ui_->emailEdit->setMaxLength(app::kOptionsEmailLength);
    GuardField(ui_->emailEdit);
    // Wide enough for an address of some thirty characters in every language, however narrow
    // the labels and check boxes leave the dialog.
    ui_->emailEdit->setMinimumWidth(
        ui_->emailEdit->fontMetrics().horizontalAdvance(QString(kShownAddressLength, u'n')));
    ui_->emailEdit->setText(values.email);
    // Only these three boxes change what is enabled. Flash and confidential do not.
    for (QCheckBox* box : {ui_->deferredCheck, ui_->successCheck, ui_->failureCheck})
        connect(box, &QCheckBox::clicked, this, &SendOptionsDialog::ApplyEnabling);
    connect(ui_->okButton, &QPushButton::clicked, this, &SendOptionsDialog::TryAccept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The initial enabling matches the record before any box is clicked.
    ApplyEnabling();
}

SendOptionsDialog::~SendOptionsDialog() = default;

app::SendOptionsValues SendOptionsDialog::Values() const {
    app::SendOptionsValues values;
    values.deferred = ui_->deferredCheck->isChecked();
    values.emailOnSuccess = ui_->successCheck->isChecked();
    values.emailOnFailure = ui_->failureCheck->isChecked();
    values.flash = ui_->flashCheck->isChecked();
    values.confidential = ui_->confidentialCheck->isChecked();
    // The separate date and time controls are combined into the one moment that the rules check.
    values.when = QDateTime(ui_->dateEdit->date(), ui_->timeEdit->time());
    values.email = ui_->emailEdit->text();
    return values;
}

void SendOptionsDialog::ApplyEnabling() {
    const app::SendOptionsEnabling enabling = app::SendOptionsEnabledState(Values());
    ui_->dateEdit->setEnabled(enabling.pickers);
    ui_->timeEdit->setEnabled(enabling.pickers);
    ui_->emailEdit->setEnabled(enabling.email);
}

void SendOptionsDialog::TryAccept() {
    // A refusal puts the focus on the control to correct and leaves the dialog open. The
    // deferred-time refusal focuses the date.
    switch (app::AcceptSendOptions(Values(), QDateTime::currentDateTime(), program_.person())) {
        case app::SendOptionsRefusal::Email:
            ui_->emailEdit->setFocus();
            return;
        case app::SendOptionsRefusal::DeferredTime:
            ui_->dateEdit->setFocus();
            return;
        case app::SendOptionsRefusal::None:
            break;
    }
    accept();
}

// record must point to a value. It is read to fill the dialog and written only after "OK", so
// "Annuler" leaves it as it was.
bool SendOptionsDialog::Run(app::Program& program, SendOptions* record, QWidget* parent) {
    SendOptionsDialog dialog(program, *record, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    app::StoreSendOptions(dialog.Values(), record);
    return true;
}

}  // namespace ondapost::ui
