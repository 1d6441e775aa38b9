/*
 * Implements the account form that the account flow drives. The dialog turns user edits and button
 * clicks into its own signals and lets the flow read, fill, enable and focus the controls through
 * AccountField. Writes made through SetField use setText and so emit no edit signals, which keeps
 * the flow's own writes from looping back to it. RunAccountDialog builds the form and the flow,
 * connects them, initialises the flow and then runs the dialog modally until the flow closes it.
 */
#include "ui/account/account_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/account/account_flow.h"
#include "data/transport_kind.h"
#include "ui/account/creation_mode_dialog.h"
#include "ui/text_field_guard.h"
#include "ui_account_dialog.h"

namespace ondapost::ui {

using app::AccountField;

AccountDialog::AccountDialog(QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::AccountDialog>()) {
    form_->setupUi(this);
    // Every field keeps its form's limit; the mobile number's counts no separators.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        GuardField(edit, edit == form_->mobileEdit ? app::FieldCount::Number
                                                   : app::FieldCount::Characters);
    }
    // textEdited, unlike textChanged, is emitted only for the user's own typing, so the flow's
    // setText calls do not come back as edits.
    connect(form_->mobileEdit, &QLineEdit::textEdited, this, &AccountDialog::mobileEdited);
    connect(form_->countryCodeEdit, &QLineEdit::textEdited, this,
            &AccountDialog::countryCodeEdited);
    // activated is emitted only when the user picks an entry, not on programmatic index changes.
    connect(form_->countryCombo, &QComboBox::activated, this, &AccountDialog::countryChosen);
    connect(form_->passwordEdit, &QLineEdit::textEdited, this, &AccountDialog::passwordEdited);
    connect(form_->createButton, &QPushButton::clicked, this, &AccountDialog::createClicked);
    connect(form_->activateButton, &QPushButton::clicked, this, &AccountDialog::activateClicked);
    connect(form_->resendButton, &QPushButton::clicked, this, &AccountDialog::resendClicked);
    connect(form_->cancelButton, &QPushButton::clicked, this, &AccountDialog::cancelClicked);
    connect(form_->providerButton, &QPushButton::clicked, this, &AccountDialog::providerClicked);
}

AccountDialog::~AccountDialog() = default;

// Maps each field to its line edit. CountryList has no line edit and yields nullptr, so callers
// must handle the country list separately.
QLineEdit* AccountDialog::Edit(AccountField field) const {
    switch (field) {
        case AccountField::UserId:
            return form_->userIdEdit;
        case AccountField::LastName:
            return form_->lastNameEdit;
        case AccountField::FirstNames:
            return form_->firstNamesEdit;
        case AccountField::Email:
            return form_->emailEdit;
        case AccountField::Mobile:
            return form_->mobileEdit;
        case AccountField::CountryCode:
            return form_->countryCodeEdit;
        case AccountField::PromotionCode:
            return form_->promoCodeEdit;
        case AccountField::Password:
            return form_->passwordEdit;
        case AccountField::CountryList:
            break;
    }
    return nullptr;
}

QWidget* AccountDialog::Control(AccountField field) const {
    if (field == AccountField::CountryList) {
        return form_->countryCombo;
    }
    return Edit(field);
}

QWidget* AccountDialog::createButton() const {
    return form_->createButton;
}
QWidget* AccountDialog::activateButton() const {
    return form_->activateButton;
}
QWidget* AccountDialog::resendButton() const {
    return form_->resendButton;
}
QWidget* AccountDialog::cancelButton() const {
    return form_->cancelButton;
}
QWidget* AccountDialog::providerButton() const {
    return form_->providerButton;
}

QString AccountDialog::Field(AccountField field) const {
    const QLineEdit* edit = Edit(field);
    // Any field without a line edit, which is only CountryList here, reads the combo's current
    // text.
    return edit != nullptr ? edit->text() : form_->countryCombo->currentText();
}

void AccountDialog::SetField(AccountField field, const QString& text) {
    // Writing CountryList is a no-op; the country list is set through SetCountryEntries and
    // SetCountryIndex.
    if (QLineEdit* edit = Edit(field)) {
        edit->setText(text);
    }
}

void AccountDialog::SetCountryEntries(const QStringList& entries) {
    // The blocker keeps the combo from emitting signals while it is cleared and refilled, and
    // releases them when it goes out of scope.
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->clear();
    form_->countryCombo->addItems(entries);
}

int AccountDialog::CountryIndex() const {
    return form_->countryCombo->currentIndex();
}

void AccountDialog::SetCountryIndex(int index) {
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->setCurrentIndex(index);
}

void AccountDialog::EnableControls(const app::AccountControls& controls) {
    // The whole identity group, with its labels, example text and the create and provider buttons,
    // follows the identity flag.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_->userIdLabel, form_->userIdEdit, form_->userIdExample, form_->lastNameLabel,
             form_->lastNameEdit, form_->firstNamesLabel, form_->firstNamesEdit, form_->emailLabel,
             form_->emailEdit, form_->mobileLabel, form_->mobileEdit, form_->countryLabel,
             form_->countryCombo, form_->countryCodeLabel, form_->countryCodeEdit,
             form_->promoCodeLabel, form_->promoCodeEdit, form_->createButton,
             form_->providerButton}) {
        control->setEnabled(controls.identity);
    }
    form_->passwordLabel->setEnabled(controls.password);
    form_->passwordEdit->setEnabled(controls.password);
    // Resending the password is enabled together with the password field, not with the activate
    // button.
    form_->resendButton->setEnabled(controls.password);
    form_->activateButton->setEnabled(controls.activate);
    form_->cancelButton->setEnabled(controls.cancel);
}

void AccountDialog::Focus(AccountField field) {
    QWidget* control = Control(field);
    // The enabling by mode focuses the password field after every key typed into it: a field
    // that already has the focus keeps its text unselected, or the next key would replace it.
    if (control->hasFocus()) {
        return;
    }
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Selecting the whole text lets the user's first key replace it, but only when the focus
        // has just arrived.
        edit->selectAll();
    }
}

std::optional<app::CreationModeChoice> AccountDialog::RunCreationMode(
    const app::CreationModePreset& preset) {
    CreationModeDialog dialog(preset.modems, this);
    // Preset transports other than Teletel open the dialog on the Internet choice.
    dialog.SetChoice(preset.transport == data::kTransportTeletel ? CreationModeDialog::kTeletel
                                                                 : CreationModeDialog::kInternet);
    dialog.SetPrefix(preset.outsideLinePrefix);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    app::CreationModeChoice choice;
    // The provider choice maps to the Internet transport and sets the provider flag, so callers
    // must check provider before transport.
    choice.transport = dialog.choice() == CreationModeDialog::kTeletel ? data::kTransportTeletel
                                                                       : data::kTransportInternet;
    choice.modemName = dialog.modem();
    choice.outsideLinePrefix = dialog.prefix();
    choice.provider = dialog.choice() == CreationModeDialog::kProvider;
    return choice;
}

void AccountDialog::Close(bool accepted) {
    // This is the only path that actually ends the dialog; reject() just asks the flow.
    done(accepted ? Accepted : Rejected);
}

void AccountDialog::reject() {
    // Emitting this signal instead of calling QDialog::reject leaves the decision to the flow's
    // OnCancel, which may call Close.
    emit cancelClicked();
}

void ConnectAccountFlow(AccountDialog& form, app::AccountFlow& flow) {
    // The lambdas capture the flow by reference and have no context object, so the flow must stay
    // alive for as long as the form can emit these signals.
    QObject::connect(&form, &AccountDialog::mobileEdited, [&flow] { flow.OnMobileChanged(); });
    QObject::connect(&form, &AccountDialog::countryCodeEdited,
                     [&flow] { flow.OnCountryCodeChanged(); });
    QObject::connect(&form, &AccountDialog::countryChosen, [&flow] { flow.OnCountrySelected(); });
    QObject::connect(&form, &AccountDialog::passwordEdited, [&flow] { flow.OnPasswordChanged(); });
    QObject::connect(&form, &AccountDialog::createClicked, [&flow] { flow.OnCreate(); });
    QObject::connect(&form, &AccountDialog::activateClicked, [&flow] { flow.OnActivate(); });
    QObject::connect(&form, &AccountDialog::resendClicked, [&flow] { flow.OnResendPassword(); });
    QObject::connect(&form, &AccountDialog::cancelClicked, [&flow] { flow.OnCancel(); });
    QObject::connect(&form, &AccountDialog::providerClicked, [&flow] { flow.OnChooseProvider(); });
}

void RunAccountDialog(app::Program& program, app::AccountMode mode, QWidget* parent) {
    AccountDialog form(parent);
    app::AccountFlow flow(program.Exchange(), form, mode);
    // The signals are connected before Initialise and exec, so the flow receives every user event
    // from the moment the dialog is shown.
    ConnectAccountFlow(form, flow);
    flow.Initialise();
    form.exec();
}

}  // namespace ondapost::ui
