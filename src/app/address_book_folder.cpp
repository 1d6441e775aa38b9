/*
 * Finds the vCard folder behind the Outlook display, from the settings store or else from the XDG
 * default, and builds the texts the settings page and the display show about it.
 * SetAddressBookFolder always points the program's address book at the new folder and notifies its
 * views, so the folder is used for this run even when the settings store refuses to save it.
 */
#include "app/address_book_folder.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/program_files.h"
#include "app/recipients/outlook_display.h"
#include "platform/registry.h"

namespace ondapost::app {

std::string DefaultAddressBookFolder() {
    // XDG_DATA_HOME is used only when it holds an absolute path; an unset, empty or relative value
    // falls back to HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/contacts";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return {};
    return std::string(home) + "/.local/share/contacts";
}

std::string AddressBookFolder() {
    // The buffer is zero-filled, 4096 bytes, and the result is read from it up to its first NUL.
    std::vector<char> buffer(4096, '\0');
    if (!platform::ReadRegistryString(platform::HKEY_CURRENT_USER, platform::kProgramKey,
                                      kAddressBookFolderValue, buffer.data(), buffer.size()))
        return DefaultAddressBookFolder();
    return buffer.data();
}

QString NothingToShowText(const ProgramFiles& files) {
    // When MS Outlook can be reached there is always something to show, so no text is returned.
    if (OutlookReachable(files))
        return {};
    return QCoreApplication::translate("AddressBook",
                                       "Aucun carnet d'adresses à afficher : choisissez le "
                                       "dossier de ses fiches vCard dans « Paramètres ».");
}

QString AddressBookFolderText(const ProgramFiles& files) {
    const std::string& folder = files.AddressBook().Folder();
    if (folder.empty())
        return QCoreApplication::translate("AddressBook", "Aucun dossier");
    const QString path = QString::fromStdString(folder);
    // The error_code overload never throws: an unreadable path is shown as missing, the same as an
    // absent one.
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure))
        return QCoreApplication::translate("AddressBook", "%1 (dossier absent)").arg(path);
    return path;
}

bool SetAddressBookFolder(ProgramFiles& files, const std::string& folder) {
    const bool stored =
        platform::WriteRegistryString(platform::HKEY_CURRENT_USER, platform::kProgramKey,
                                      kAddressBookFolderValue, folder.c_str());
    // This runs before `stored` is returned, whatever the store answered.
    files.AddressBook().SetFolder(folder);
    files.Notices().NotifyOutlookDisplayChanged();
    return stored;
}

}  // namespace ondapost::app
