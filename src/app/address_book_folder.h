// Which folder of vCard files is the desktop's address book behind "Afficher les données
// MS Outlook" on Linux: a value of the program's settings store, "$XDG_DATA_HOME/contacts"
// (~/.local/share/contacts, where vdirsyncer and desktop address books keep their cards) until
// the person chooses another; an empty value means none.
#pragma once

#include <QString>
#include <string>

namespace ondapost::app {

class ProgramFiles;

inline constexpr char kAddressBookFolderValue[] = "AddressBookFolder";

// The folder named by the settings store, else the default one.
std::string AddressBookFolder();
// The default: "$XDG_DATA_HOME/contacts", else "~/.local/share/contacts"; empty without a home.
std::string DefaultAddressBookFolder();

// Stores the folder (empty: none), points the program's address book at it and tells the views
// that show its contacts; false when the settings store refused (the folder is used for this
// run all the same).
bool SetAddressBookFolder(ProgramFiles& files, const std::string& folder);

// What "Afficher les données MS Outlook" says when it has nothing to show (no MS Outlook and no
// address book folder there); empty when it has something.
QString NothingToShowText(const ProgramFiles& files);
// The folder as the settings page shows it: its path, and whether it is missing, or that
// there is none.
QString AddressBookFolderText(const ProgramFiles& files);

}  // namespace ondapost::app
