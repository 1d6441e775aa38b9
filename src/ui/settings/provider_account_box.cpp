/*
 * Shows and reads the SMPP provider's account in a checkable group box whose form holds the
 * connection, login, bind, window and long-text settings. ShowProvider writes a ProviderValues
 * into the controls and Provider reads one back, with index 1 of each combo standing for the true
 * value. Each change signal wired here goes to Edited, which calls the one callback set with
 * OnEdited. Control maps a ProviderField to its widget, for focusing and for the settings page's
 * field guards.
 */
#include "ui/settings/provider_account_box.h"

#include <QLayout>
#include <QSignalBlocker>

#include "ui_provider_account_box.h"

namespace ondapost::ui {

using app::ProviderField;

ProviderAccountBox::ProviderAccountBox(QWidget* parent)
    : QGroupBox(parent), form_(std::make_unique<Ui::ProviderAccountBox>()) {
    form_->setupUi(this);
    // The designer's margins are taken before ShowFields(false) zeroes them, so showing the fields
    // again can put them back.
    fieldMargins_ = layout()->contentsMargins();
    ShowFields(false);
    // A click on the box's check only reports the edit; the fields show or hide when ShowProvider
    // is next called.
    connect(this, &QGroupBox::clicked, this, &ProviderAccountBox::Edited);
    for (QLineEdit* edit : {form_->hostEdit, form_->portEdit, form_->systemIdEdit,
                            form_->passwordEdit, form_->systemTypeEdit, form_->senderEdit})
        connect(edit, &QLineEdit::textEdited, this, &ProviderAccountBox::Edited);
    connect(form_->tlsCheck, &QAbstractButton::clicked, this, &ProviderAccountBox::Edited);
    connect(form_->bindCombo, &QComboBox::activated, this, &ProviderAccountBox::Edited);
    connect(form_->longTextCombo, &QComboBox::activated, this, &ProviderAccountBox::Edited);
    // Unlike the signals above, valueChanged also fires on setValue, which is why ShowProvider
    // blocks the spin box.
    connect(form_->windowSpin, &QSpinBox::valueChanged, this, &ProviderAccountBox::Edited);
}

ProviderAccountBox::~ProviderAccountBox() = default;

void ProviderAccountBox::ShowFields(bool shown) {
    // Cleared, the box is its title alone: an empty frame would take the room the transport
    // group above needs on a small screen.
    form_->fieldsWidget->setVisible(shown);
    setFlat(!shown);
    // Zero margins while hidden keep the flat box down to its title.
    layout()->setContentsMargins(shown ? fieldMargins_ : QMargins());
}

void ProviderAccountBox::Edited() {
    // With no callback set, an edit does nothing.
    if (edited_)
        edited_();
}

app::ProviderValues ProviderAccountBox::Provider() const {
    app::ProviderValues values;
    values.active = isChecked();
    values.host = form_->hostEdit->text();
    values.port = form_->portEdit->text();
    values.tls = form_->tlsCheck->isChecked();
    values.systemId = form_->systemIdEdit->text();
    values.password = form_->passwordEdit->text();
    values.systemType = form_->systemTypeEdit->text();
    values.sender = form_->senderEdit->text();
    // Any index other than 1, including -1 for no selection, reads as false; the same holds for
    // the long-text combo below.
    values.twoBinds = form_->bindCombo->currentIndex() == 1;
    values.window = form_->windowSpin->value();
    values.payload = form_->longTextCombo->currentIndex() == 1;
    return values;
}

void ProviderAccountBox::ShowProvider(const app::ProviderValues& values) {
    // The behaviour's own writes are no edits.
    const QSignalBlocker blockBox(this);
    // The line edits, combos and check box are wired to textEdited, activated and clicked, which
    // the setters below do not emit, so the spin box is the one child control that needs blocking.
    const QSignalBlocker blockWindow(form_->windowSpin);
    setChecked(values.active);
    // A checkable box disables its children when cleared; the fields are hidden instead, and
    // the box keeps the room they would take.
    form_->fieldsWidget->setEnabled(true);
    // This runs after setChecked and the re-enabling, so the fields' visibility follows the new
    // check state.
    ShowFields(values.active);
    form_->hostEdit->setText(values.host);
    form_->portEdit->setText(values.port);
    form_->tlsCheck->setChecked(values.tls);
    form_->systemIdEdit->setText(values.systemId);
    form_->passwordEdit->setText(values.password);
    form_->systemTypeEdit->setText(values.systemType);
    form_->senderEdit->setText(values.sender);
    // The inverse of Provider: true becomes index 1, false index 0.
    form_->bindCombo->setCurrentIndex(values.twoBinds ? 1 : 0);
    form_->windowSpin->setValue(values.window);
    form_->longTextCombo->setCurrentIndex(values.payload ? 1 : 0);
}

QWidget* ProviderAccountBox::Control(ProviderField field) const {
    switch (field) {
        case ProviderField::Host:
            return form_->hostEdit;
        case ProviderField::Port:
            return form_->portEdit;
        case ProviderField::SystemId:
            return form_->systemIdEdit;
        case ProviderField::Password:
            return form_->passwordEdit;
        case ProviderField::SystemType:
            return form_->systemTypeEdit;
        case ProviderField::Sender:
            return form_->senderEdit;
        case ProviderField::Window:
            // Window, and any value not named in the switch, ends at the spin box.
            break;
    }
    return form_->windowSpin;
}

void ProviderAccountBox::FocusProvider(ProviderField field) {
    QWidget* control = Control(field);
    control->setFocus();
    // A line edit's text is selected so that typing replaces it; the spin box only gets focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

}  // namespace ondapost::ui
