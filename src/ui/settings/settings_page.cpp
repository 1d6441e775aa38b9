/*
 * Lays out the settings form and lets a SettingsFlow drive it: the page builds the designer form,
 * guards its fields, adds the provider box and the address-book box, then passes itself and the
 * provider box to the flow. ConnectEdits wires the person's signals to the flow's handlers, and
 * the flow writes back through this page's setters, such as SetField, SetCountryEntries and
 * EnableControls. HasChanges, Save, Restore and the draft methods go to the flow, while the
 * desktop-notices check is read from and written to the settings store directly. While the page
 * lives, the session holds the flow as its settings transport.
 */
#include "ui/settings/settings_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/journal/delivery_notices.h"
#include "app/settings/settings_flow.h"
#include "ui/account/identification_dialog.h"
#include "ui/settings/provider_account_box.h"
#include "ui/text_field_guard.h"
#include "ui_settings_page.h"

namespace ondapost::ui {

using app::SettingsField;

SettingsPage::SettingsPage(app::Program& program, QWidget* parent)
    : SettingsPanel(parent), program_(program), form_(std::make_unique<Ui::SettingsPage>()) {
    form_->setupUi(this);
    setObjectName(QStringLiteral("settingsPage"));
    // Every field keeps its form's limit; the mobile number's counts no separators.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        GuardField(edit, edit == form_->mobileEdit ? app::FieldCount::Number
                                                   : app::FieldCount::Characters);
    form_->identifyButton->setIcon(QIcon(QStringLiteral(":/ondapost/icons/directory_16.png")));
    // The group makes the two transport radios exclusive; internet is checked before the flow
    // starts.
    auto* transports = new QButtonGroup(this);
    transports->addButton(form_->modemRadio);
    transports->addButton(form_->internetRadio);
    form_->internetRadio->setChecked(true);
    // The SMPP provider's box, under the transport it stands in for.
    provider_ = new ProviderAccountBox(this);
    provider_->setObjectName(QStringLiteral("providerBox"));
    // indexOf plus one puts the provider box directly after the transport group in the right
    // column.
    form_->rightColumn->insertWidget(form_->rightColumn->indexOf(form_->transportGroup) + 1,
                                     provider_);
    // The first guard loop ran before the provider box existed, so its six line edits are guarded
    // here with the default count; the window field is a spin box and is left out.
    for (app::ProviderField field : {app::ProviderField::Host, app::ProviderField::Port,
                                     app::ProviderField::SystemId, app::ProviderField::Password,
                                     app::ProviderField::SystemType, app::ProviderField::Sender}) {
        GuardField(qobject_cast<QLineEdit*>(provider_->Control(field)));
    }
    // The flow is made once the provider box exists, since it receives it, and before
    // ConnectEdits, whose lambdas take the flow's pointer from behaviour_.
    behaviour_ = std::make_unique<app::SettingsFlow>(program_.Exchange(), *this, provider_);
    ConnectEdits();
    behaviour_->Initialise();
    addressBook_ =
        new AddressBookBox(program_, form_->addressBookFolderLabel, form_->addressBookChooseButton,
                           form_->addressBookNoneButton, form_->outlookCheck, this);
    form_->noticesCheck->setChecked(app::DesktopNotificationsOn());
    // The session gets a raw pointer to the flow, which the destructor takes back.
    program_.Session().SetSettingsTransport(behaviour_.get());
}

SettingsPage::~SettingsPage() {
    // A destructor body runs before the members are destroyed, so the session's pointer is cleared
    // while the flow still exists.
    program_.Session().SetSettingsTransport(nullptr);
}

void SettingsPage::ConnectEdits() {
    // Each lambda captures the flow rather than the page. Every connection uses a signal that the
    // person triggers (textEdited, activated, clicked), so the flow's own writes through the
    // setters do not come back as edits.
    app::SettingsFlow* page = behaviour_.get();
    for (QLineEdit* edit :
         {form_->userIdEdit, form_->lastNameEdit, form_->firstNamesEdit, form_->emailEdit}) {
        connect(edit, &QLineEdit::textEdited, this, [page] { page->OnAccountFieldEdited(); });
    }
    connect(form_->mobileEdit, &QLineEdit::textEdited, this, [page] { page->OnMobileEdited(); });
    connect(form_->countryCodeEdit, &QLineEdit::textEdited, this,
            [page] { page->OnCountryCodeEdited(); });
    connect(form_->countryCombo, &QComboBox::activated, this,
            [page] { page->OnCountrySelected(); });
    connect(form_->signatureEdit, &QLineEdit::textEdited, this,
            [page] { page->OnSignatureEdited(); });
    connect(form_->prefixEdit, &QLineEdit::textEdited, this, [page] { page->OnTransportEdited(); });
    connect(form_->modemCombo, &QComboBox::activated, this, [page] { page->OnTransportEdited(); });
    // Clicks only: the behaviour's own writes do not count as edits.
    connect(form_->modemRadio, &QAbstractButton::clicked, this,
            [page] { page->OnTransportEdited(); });
    connect(form_->internetRadio, &QAbstractButton::clicked, this,
            [page] { page->OnTransportEdited(); });
    connect(form_->proxyCheck, &QAbstractButton::clicked, this,
            [page] { page->OnTransportEdited(); });
    connect(form_->unlockCheck, &QAbstractButton::clicked, this,
            [page](bool checked) { page->OnMobileUnlockToggled(checked); });
    connect(form_->outlookCheck, &QAbstractButton::clicked, this,
            [page](bool checked) { page->OnOutlookToggled(checked); });
    // The desktop notices are the program's own choice, kept in the settings store at once.
    connect(form_->noticesCheck, &QAbstractButton::clicked, this, [this](bool checked) {
        // If the store refuses the new value, the box goes back to what the store holds, with its
        // signals blocked for the revert.
        if (!app::SetDesktopNotificationsOn(checked)) {
            const QSignalBlocker quiet(form_->noticesCheck);
            form_->noticesCheck->setChecked(app::DesktopNotificationsOn());
        }
    });
    connect(form_->identifyButton, &QPushButton::clicked, this, [page] { page->OnIdentify(); });
    connect(form_->rechargeButton, &QPushButton::clicked, this, [page] { page->OnRecharge(); });
    // The provider box reports its edits through its callback rather than through a signal.
    provider_->OnEdited([page] { page->OnProviderEdited(); });
    connect(form_->saveButton, &QPushButton::clicked, this, [page] { page->Save(); });
    connect(form_->restoreButton, &QPushButton::clicked, this, [page] { page->Restore(); });
}

void SettingsPage::Reload() {
    behaviour_->Restore();
    // The notices check is outside the flow, so a reload reads it from the store as well.
    form_->noticesCheck->setChecked(app::DesktopNotificationsOn());
}
bool SettingsPage::HasChanges() const {
    return behaviour_->HasChanges();
}
bool SettingsPage::Save() {
    const bool saved = behaviour_->Save();
    // The provider's account may have become the active one, or stopped being it.
    program_.SyncReceiptListener();
    return saved;
}
void SettingsPage::Restore() {
    behaviour_->Restore();
}

void SettingsPage::KeepDraft(app::PageDrafts* drafts) const {
    drafts->settings = behaviour_->Draft();
}

void SettingsPage::RestoreDraft(const app::PageDrafts& drafts) {
    // Without a kept settings draft the page stays as it is.
    if (drafts.settings)
        behaviour_->RestoreDraft(*drafts.settings);
}

// The country list has no line edit, so it gives null; Field, SetField and Control each handle
// that case.
QLineEdit* SettingsPage::Edit(SettingsField field) const {
    switch (field) {
        case SettingsField::UserId:
            return form_->userIdEdit;
        case SettingsField::LastName:
            return form_->lastNameEdit;
        case SettingsField::FirstNames:
            return form_->firstNamesEdit;
        case SettingsField::Mobile:
            return form_->mobileEdit;
        case SettingsField::CountryCode:
            return form_->countryCodeEdit;
        case SettingsField::Email:
            return form_->emailEdit;
        case SettingsField::Signature:
            return form_->signatureEdit;
        case SettingsField::OutsideLinePrefix:
            return form_->prefixEdit;
        case SettingsField::CountryList:
            break;
    }
    return nullptr;
}

QWidget* SettingsPage::Control(SettingsField field) const {
    if (field == SettingsField::CountryList)
        return form_->countryCombo;
    return Edit(field);
}

QString SettingsPage::Field(SettingsField field) const {
    const QLineEdit* edit = Edit(field);
    // A null edit means the country list, whose current entry text is returned; for example,
    // Field(CountryList) gives the combo's shown text.
    return edit != nullptr ? edit->text() : form_->countryCombo->currentText();
}

void SettingsPage::SetField(SettingsField field, const QString& text) {
    // For the country list Edit gives null and nothing is written; the country is set through
    // SetCountryIndex.
    if (QLineEdit* edit = Edit(field))
        edit->setText(text);
}

void SettingsPage::SetCountryEntries(const QStringList& entries) {
    // Clearing and refilling the list move the current index, and the blocker keeps those moves
    // from emitting signals.
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->clear();
    form_->countryCombo->addItems(entries);
}

int SettingsPage::CountryIndex() const {
    return form_->countryCombo->currentIndex();
}

void SettingsPage::SetCountryIndex(int index) {
    // Blocked like the refill, so the flow's choice of index emits no change signals.
    const QSignalBlocker quiet(form_->countryCombo);
    form_->countryCombo->setCurrentIndex(index);
}

void SettingsPage::SetModems(const QStringList& modems) {
    const QSignalBlocker quiet(form_->modemCombo);
    form_->modemCombo->clear();
    form_->modemCombo->addItems(modems);
}

QString SettingsPage::ModemName() const {
    return form_->modemCombo->currentText();
}

void SettingsPage::SetModemName(const QString& name) {
    const QSignalBlocker quiet(form_->modemCombo);
    const int index = form_->modemCombo->findText(name);
    // A name that is not in the list gives findText -1, and the first entry is selected instead.
    form_->modemCombo->setCurrentIndex(index >= 0 ? index : 0);
}

int SettingsPage::Transport() const {
    // The modem radio reads as 2; anything else, which here means the internet radio, reads as 1.
    return form_->modemRadio->isChecked() ? 2 : 1;
}

// Only 2 selects the modem; any other value, for example 1 or 0, selects internet.
void SettingsPage::SetTransport(int transport) {
    (transport == 2 ? form_->modemRadio : form_->internetRadio)->setChecked(true);
}

bool SettingsPage::ProxyMode() const {
    return form_->proxyCheck->isChecked();
}
void SettingsPage::SetProxyMode(bool on) {
    form_->proxyCheck->setChecked(on);
}
bool SettingsPage::MobileUnlocked() const {
    return form_->unlockCheck->isChecked();
}
void SettingsPage::SetMobileUnlocked(bool on) {
    form_->unlockCheck->setChecked(on);
}
bool SettingsPage::OutlookShown() const {
    return form_->outlookCheck->isChecked();
}
void SettingsPage::SetOutlookShown(bool on) {
    form_->outlookCheck->setChecked(on);
}
void SettingsPage::ShowCredits(const QString& text) {
    form_->creditsLabel->setText(text);
}

void SettingsPage::EnableControls(const app::SettingsControls& controls) {
    // The user id stays disabled whatever the controls say.
    form_->userIdEdit->setEnabled(false);
    form_->identifyButton->setEnabled(controls.identify);
    form_->rechargeButton->setEnabled(controls.recharge);
    // The personal flag also covers the unlock check, not just the name, email and signature
    // fields.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_->lastNameLabel, form_->lastNameEdit, form_->firstNamesLabel,
             form_->firstNamesEdit, form_->emailLabel, form_->emailEdit, form_->signatureLabel,
             form_->signatureEdit, form_->unlockCheck}) {
        control->setEnabled(controls.personal);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_->mobileLabel, form_->mobileEdit, form_->countryLabel, form_->countryCombo,
             form_->countryCodeLabel, form_->countryCodeEdit}) {
        control->setEnabled(controls.mobile);
    }
    form_->outlookCheck->setEnabled(controls.outlook);
    form_->internetRadio->setEnabled(controls.internet);
    form_->modemRadio->setEnabled(controls.modem);
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_->modemLabel, form_->modemCombo, form_->prefixLabel, form_->prefixEdit}) {
        control->setEnabled(controls.modemFields);
    }
    form_->proxyCheck->setEnabled(controls.proxy);
    // What only the operator's account has is hidden while a provider's sends.
    for (QWidget* control :
         std::initializer_list<QWidget*>{form_->identifyButton, form_->rechargeButton,
                                         form_->mobileGroup, form_->transportGroup}) {
        // Visibility depends on providerAccount alone, separate from the enabling set above.
        control->setVisible(!controls.providerAccount);
    }
    // Under a provider account the signature's own flag overrides the personal one, because these
    // lines run after that loop; for example, personal false and signature true leave the
    // signature editable.
    if (controls.providerAccount) {
        form_->signatureLabel->setEnabled(controls.signature);
        form_->signatureEdit->setEnabled(controls.signature);
    }
    form_->saveButton->setEnabled(controls.saveRestore);
    form_->restoreButton->setEnabled(controls.saveRestore);
    // The wait cursor stays over the page until a call passes busy as false.
    if (controls.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void SettingsPage::Focus(SettingsField field) {
    QWidget* control = Control(field);
    // A line edit also gets its text selected; the country combo only gets focus.
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

std::optional<app::Identification> SettingsPage::RunIdentification(const QString& account,
                                                                   const QString& password) {
    IdentificationDialog dialog(account, password, this);
    // A cancelled dialog gives no identification.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The account and password are returned as the person left them in the dialog.
    return app::Identification{dialog.account(), dialog.password()};
}

// These accessors hand the form's widgets to callers outside the page.
QPushButton* SettingsPage::saveButton() const {
    return form_->saveButton;
}
QPushButton* SettingsPage::restoreButton() const {
    return form_->restoreButton;
}
QWidget* SettingsPage::modemRadio() const {
    return form_->modemRadio;
}
QWidget* SettingsPage::internetRadio() const {
    return form_->internetRadio;
}
QWidget* SettingsPage::modemCombo() const {
    return form_->modemCombo;
}
QWidget* SettingsPage::proxyCheck() const {
    return form_->proxyCheck;
}
QWidget* SettingsPage::unlockCheck() const {
    return form_->unlockCheck;
}
QAbstractButton* SettingsPage::noticesCheck() const {
    return form_->noticesCheck;
}
QWidget* SettingsPage::rechargeButton() const {
    return form_->rechargeButton;
}
QString SettingsPage::creditsText() const {
    return form_->creditsLabel->text();
}

}  // namespace ondapost::ui
