// The person's desktop address book on Linux: a folder of vCard files, the form desktop
// address books export and synchronise to (vdirsyncer keeps one card a file in a folder per
// address book; Evolution, KAddressBook and Thunderbird export ".vcf" files). It stands
// behind the same automation seam as MS Outlook ("Outlook.Application"), so that every
// caller of OutlookContacts lists its contacts, those with a mobile number, in the order of
// their files.
//
// The folder belongs to the desktop's address book and its synchronisation: the program reads
// it and never writes there, so changing or deleting one of its contacts fails (the callers
// say so) and the cards stay as they are.
#pragma once

#include <cstddef>
#include <string>

#include "contacts/memory_outlook.h"

namespace ondapost::contacts {

// The files read at most: larger ones are passed over, and so is whatever lies deeper than
// two folders below the address book's folder.
inline constexpr std::size_t kMaxAddressBookFileBytes = 16u << 20;
inline constexpr int kAddressBookDepth = 2;

class VcardAddressBook : public AutomationHost {
  public:
    explicit VcardAddressBook(std::string folder = {}) : folder_(std::move(folder)) {}

    // Empty: no address book.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }

    // "Outlook.Application" is there while the folder is.
    bool IsRegistered(std::string_view programId) override;
    // Reads the folder afresh (each session sees the cards as they are then).
    AutomationRef CreateObject(std::string_view programId) override;

    // The contacts of the folder's vCard files, in the order of their paths.
    static std::vector<MemoryItem> ReadFolder(const std::string& folder);

  private:
    std::string folder_;
    MemoryOutlook book_;
};

}  // namespace ondapost::contacts
