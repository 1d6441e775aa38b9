/*
 * Sets up the account form, puts GuardWindows1252 on each of its line edits, and re-emits the
 * user's edits and button clicks as the dialog's own signals, so whoever listens decides what they
 * do. The flow reaches the controls through Control by the account_controls ids, and reads or
 * writes them with FieldText and SetFieldText. Which controls are enabled depends only on mode_,
 * exchangeRunning_ and whether the password is empty. ApplyEnabling recomputes this from those
 * three each time one of them changes.
 */
#include "ui/account_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/text_field_guard.h"
#include "ui_account_dialog.h"

namespace ondapost::ui {

using namespace account_controls;

AccountDialog::AccountDialog(QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::AccountDialog>()) {
    form_->setupUi(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        GuardWindows1252(edit);
    }
    // textEdited fires only for the user's typing, not for setText, so SetFieldText never triggers
    // these signals.
    connect(form_->mobileEdit, &QLineEdit::textEdited, this, &AccountDialog::mobileEdited);
    connect(form_->countryCodeEdit, &QLineEdit::textEdited, this,
            &AccountDialog::countryCodeEdited);
    connect(form_->countryCombo, &QComboBox::activated, this, &AccountDialog::countryChosen);
    // The activate button depends on the password being non-empty, so the enabling is redone
    // before the flow hears of the edit.
    connect(form_->passwordEdit, &QLineEdit::textEdited, this, [this] {
        ApplyEnabling();
        emit passwordEdited();
    });
    connect(form_->createButton, &QPushButton::clicked, this, &AccountDialog::createClicked);
    connect(form_->activateButton, &QPushButton::clicked, this, &AccountDialog::activateClicked);
    connect(form_->resendButton, &QPushButton::clicked, this, &AccountDialog::resendClicked);
    connect(form_->cancelButton, &QPushButton::clicked, this, &AccountDialog::cancelClicked);
    // The dialog opens in creation mode with no exchange running.
    ApplyMode(kCreationMode);
}

AccountDialog::~AccountDialog() = default;

QWidget* AccountDialog::Control(int id) const {
    switch (id) {
        case kUserId:
            return form_->userIdEdit;
        case kLastName:
            return form_->lastNameEdit;
        case kFirstNames:
            return form_->firstNamesEdit;
        case kEmail:
            return form_->emailEdit;
        case kMobile:
            return form_->mobileEdit;
        case kCountryList:
            return form_->countryCombo;
        case kCountryCode:
            return form_->countryCodeEdit;
        case kPromotionCode:
            return form_->promoCodeEdit;
        case kCreate:
            return form_->createButton;
        case kPassword:
            return form_->passwordEdit;
        case kActivate:
            return form_->activateButton;
        case kResendPassword:
            return form_->resendButton;
        case kCancel:
            return form_->cancelButton;
        // An unknown id gives null, which FieldText and SetFieldText treat as neither an edit nor
        // a list.
        default:
            return nullptr;
    }
}

QString AccountDialog::FieldText(int id) const {
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    // Buttons and unknown ids give an empty string.
    return {};
}

void AccountDialog::SetFieldText(int id, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
        edit->setText(text);
        // Setting the password can switch the activate button: for example, filling an empty
        // password in activation mode enables it. A non-edit id is ignored.
        if (id == kPassword) {
            ApplyEnabling();
        }
    }
}

void AccountDialog::SetCountries(const QStringList& entries) {
    // The blocker keeps the combo's signals quiet while it is cleared and refilled.
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->clear();
    form_->countryCombo->addItems(entries);
}

int AccountDialog::SelectedCountry() const {
    return form_->countryCombo->currentIndex();
}

void AccountDialog::SelectCountryQuietly(int index) {
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->setCurrentIndex(index);
}

void AccountDialog::ApplyMode(Mode mode) {
    mode_ = mode;
    ApplyEnabling();
    if (mode_ == kActivationMode) {
        form_->passwordEdit->setFocus();
    }
}

void AccountDialog::SetExchangeRunning(bool running) {
    exchangeRunning_ = running;
    ApplyEnabling();
}

void AccountDialog::ApplyEnabling() {
    // While an exchange runs, both flags are false, so only cancel stays enabled whatever the
    // mode.
    const bool creation = mode_ == kCreationMode && !exchangeRunning_;
    const bool activation = mode_ == kActivationMode && !exchangeRunning_;
    for (QWidget* control :
         {static_cast<QWidget*>(form_->userIdEdit), static_cast<QWidget*>(form_->lastNameEdit),
          static_cast<QWidget*>(form_->firstNamesEdit), static_cast<QWidget*>(form_->emailEdit),
          static_cast<QWidget*>(form_->mobileEdit), static_cast<QWidget*>(form_->countryCombo),
          static_cast<QWidget*>(form_->countryCodeEdit),
          static_cast<QWidget*>(form_->promoCodeEdit), static_cast<QWidget*>(form_->createButton),
          static_cast<QWidget*>(form_->userIdLabel), static_cast<QWidget*>(form_->userIdExample)}) {
        control->setEnabled(creation);
    }
    form_->passwordLabel->setEnabled(activation);
    form_->passwordEdit->setEnabled(activation);
    form_->resendButton->setEnabled(activation);
    // Example: in activation mode with no exchange and an empty password, the password field and
    // resend are enabled but activate is not, until a character is typed.
    form_->activateButton->setEnabled(activation && !form_->passwordEdit->text().isEmpty());
    form_->cancelButton->setEnabled(true);
}

// QDialog::reject is not called, so Escape or the close button leave the dialog open until the
// flow ends it.
void AccountDialog::reject() {
    emit cancelClicked();
}

}  // namespace ondapost::ui
