// The settings page's group box of the desktop's address book: the folder of vCard files read
// behind "Afficher les données MS Outlook", "Dossier..." to choose it and "Aucun" to read none.
// The switch says when it has nothing to show.
#pragma once

#include <QObject>

#include "app/file_chooser.h"
#include "app/program.h"
#include "ui/file_dialogs.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace ondapost::ui {

class AddressBookBox : public QObject {
    Q_OBJECT

  public:
    AddressBookBox(app::Program& program, QLabel* folderLabel, QPushButton* chooseButton,
                   QPushButton* noneButton, QAbstractButton* outlookSwitch, QWidget* parent);

    // Shows the folder and what the switch can show.
    void Show();
    // "Dossier..." and "Aucun".
    void ChooseFolder();
    void ReadNone();
    // Tests choose the folder instead of the dialog (null: the dialog).
    void SetFileChooser(app::FileChooser* chooser) { chooser_ = chooser; }

  private:
    app::Program& program_;
    QLabel* folderLabel_;
    QAbstractButton* outlookSwitch_;
    DialogFileChooser dialogs_;
    app::FileChooser* chooser_ = nullptr;
};

}  // namespace ondapost::ui
