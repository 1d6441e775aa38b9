/*
 * Connects the address-book controls to the program's file settings: the two buttons store a
 * folder or none, and Show writes the stored folder into the label and the switch's tooltip. The
 * buttons do not call Show themselves; it runs at construction and on each outlookDisplayChanged
 * notice.
 */
#include "ui/settings/address_book_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "app/address_book_folder.h"

namespace ondapost::ui {

AddressBookBox::AddressBookBox(app::Program& program, QLabel* folderLabel,
                               QPushButton* chooseButton, QPushButton* noneButton,
                               QAbstractButton* outlookSwitch, QWidget* parent)
    : QObject(parent),
      program_(program),
      folderLabel_(folderLabel),
      outlookSwitch_(outlookSwitch),
      dialogs_(parent) {
    connect(chooseButton, &QPushButton::clicked, this, &AddressBookBox::ChooseFolder);
    connect(noneButton, &QPushButton::clicked, this, &AddressBookBox::ReadNone);
    connect(&program_.Files().Notices(), &app::RecipientNotices::outlookDisplayChanged, this,
            &AddressBookBox::Show);
    Show();
}

void AddressBookBox::Show() {
    folderLabel_->setText(app::AddressBookFolderText(program_.Files()));
    outlookSwitch_->setToolTip(app::NothingToShowText(program_.Files()));
}

void AddressBookBox::ChooseFolder() {
    std::string folder;
    // A chooser set by a test takes the place of the dialog-backed one.
    app::FileChooser& chooser = chooser_ != nullptr ? *chooser_ : dialogs_;
    // A cancelled choice leaves the stored folder as it was.
    if (chooser.ChooseFolder(tr("Dossier du carnet d'adresses"), &folder))
        app::SetAddressBookFolder(program_.Files(), folder);
}

void AddressBookBox::ReadNone() {
    // The empty folder passed here is what "Aucun" stores.
    app::SetAddressBookFolder(program_.Files(), {});
}

}  // namespace ondapost::ui
