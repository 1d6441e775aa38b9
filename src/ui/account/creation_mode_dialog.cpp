/*
 * Implements the creation mode dialog. It offers three mutually exclusive radio choices, with a
 * modem list and a prefix that are enabled only for the modem choice. ApplyEnabling runs after
 * construction, after every radio click and after SetChoice, so the controls always match the
 * current choice and the modems available.
 */
#include "ui/account/creation_mode_dialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QPushButton>

#include "ui/text_field_guard.h"
#include "ui_creation_mode_dialog.h"

namespace ondapost::ui {

CreationModeDialog::CreationModeDialog(const QStringList& modems, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::CreationModeDialog>()) {
    form_->setupUi(this);
    // The buttons are added in code with translated labels; their accepted and rejected signals
    // close the dialog.
    ok_ = form_->buttons->addButton(QCoreApplication::translate("CreationModeDialog", "&OK"),
                                    QDialogButtonBox::AcceptRole);
    form_->buttons->addButton(QCoreApplication::translate("CreationModeDialog", "&Annuler"),
                              QDialogButtonBox::RejectRole);
    connect(form_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    GuardField(form_->prefixEdit);

    form_->modemCombo->addItems(modems);
    // With no modems, no index is selected, so modem() returns an empty string.
    form_->modemCombo->setCurrentIndex(modems.isEmpty() ? -1 : 0);
    // The provider's choice sits in a box of its own yet excludes the two others.
    auto* choices = new QButtonGroup(this);
    for (QRadioButton* radio : {form_->internetRadio, form_->teletelRadio, form_->providerRadio})
        choices->addButton(radio);
    connect(form_->internetRadio, &QRadioButton::clicked, this, &CreationModeDialog::ApplyEnabling);
    connect(form_->teletelRadio, &QRadioButton::clicked, this, &CreationModeDialog::ApplyEnabling);
    connect(form_->providerRadio, &QRadioButton::clicked, this, &CreationModeDialog::ApplyEnabling);
    ApplyEnabling();
}

CreationModeDialog::~CreationModeDialog() = default;

void CreationModeDialog::SetChoice(Choice choice) {
    // A modem choice is downgraded to Internet when there is no modem, so no disabled radio is
    // ever left checked.
    const bool teletel = choice == kTeletel && form_->modemCombo->count() > 0;
    form_->teletelRadio->setChecked(teletel);
    form_->providerRadio->setChecked(choice == kProvider);
    form_->internetRadio->setChecked(!teletel && choice != kProvider);
    ApplyEnabling();
}

void CreationModeDialog::SetPrefix(const QString& prefix) {
    form_->prefixEdit->setText(prefix);
}

CreationModeDialog::Choice CreationModeDialog::choice() const {
    if (form_->providerRadio->isChecked())
        return kProvider;
    return form_->teletelRadio->isChecked() ? kTeletel : kInternet;
}

QString CreationModeDialog::modem() const {
    return form_->modemCombo->currentText();
}

QString CreationModeDialog::prefix() const {
    return form_->prefixEdit->text();
}

void CreationModeDialog::ApplyEnabling() {
    const bool haveModem = form_->modemCombo->count() > 0;
    // The modem radio is disabled when the list is empty; the modem and prefix controls work only
    // while that radio is checked.
    form_->teletelRadio->setEnabled(haveModem);
    const bool modemChosen = haveModem && form_->teletelRadio->isChecked();
    form_->modemLabel->setEnabled(modemChosen);
    form_->modemCombo->setEnabled(modemChosen);
    form_->prefixLabel->setEnabled(modemChosen);
    form_->prefixEdit->setEnabled(modemChosen);
}

}  // namespace ondapost::ui
