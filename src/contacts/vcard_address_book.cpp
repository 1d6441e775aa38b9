/*
 * Serves a folder of vCard files as an automation host that answers for "Outlook.Application", so
 * that OutlookContacts can list the desktop's contacts. CreateObject reads the folder into
 * MemoryItem contacts, makes Save and Delete fail on its MemoryOutlook book and hands out that
 * book's object. ReadFolder walks the folder to a limited depth, reads each small .vcf or .vcard
 * file in sorted path order, parses it with ReadVcards and keeps every complete card.
 */
#include "contacts/vcard_address_book.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "contacts/contact_text.h"
#include "contacts/outlook_members.h"
#include "contacts/vcard_reader.h"

namespace ondapost::contacts {
namespace {

namespace fs = std::filesystem;

bool IsCardFile(const fs::path& path) {
    // The extension is compared in lower case, so "A.VCF" also counts.
    const std::string extension = LowerAscii(path.extension().string());
    return extension == ".vcf" || extension == ".vcard";
}

bool IsFolder(const std::string& folder) {
    std::error_code failure;
    // Filesystem errors go into the error_code, so a missing or unreadable folder simply counts as
    // not a folder.
    return !folder.empty() && fs::is_directory(folder, failure);
}

std::vector<fs::path> CardFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code failure;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          failure);
    // A walk error ends the loop and keeps the files found so far; entries without permission are
    // skipped rather than failing.
    for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
        // depth() is 0 for the folder's direct entries. At depth 2 recursion is turned off, so
        // files up to two folders down are listed and nothing deeper.
        if (walk.depth() >= kAddressBookDepth)
            walk.disable_recursion_pending();
        std::error_code kind;
        if (walk->is_regular_file(kind) && IsCardFile(walk->path()))
            files.push_back(walk->path());
    }
    // Sorting gives the path order in which contacts are listed, whatever order the directory
    // iteration produced.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadSmallFile(const fs::path& path, std::string* bytes) {
    std::error_code failure;
    const auto size = fs::file_size(path, failure);
    // The size is checked before reading, so files over 16 MiB are passed over without being read.
    if (failure || size > kMaxAddressBookFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    bytes->resize(static_cast<std::size_t>(size));
    in.read(bytes->data(), static_cast<std::streamsize>(size));
    // True only when the file opened and every byte of it was read.
    return in.is_open() && in.gcount() == static_cast<std::streamsize>(size);
}

}  // namespace

std::vector<MemoryItem> VcardAddressBook::ReadFolder(const std::string& folder) {
    std::vector<MemoryItem> items;
    if (!IsFolder(folder))
        return items;
    std::string bytes;
    std::vector<ContactCard> cards;
    for (const fs::path& path : CardFiles(folder)) {
        ContactFileProblem problem;
        // A file that cannot be read or holds no vCard is skipped; `cards` is reused across files,
        // and ReadVcards clears it.
        if (!ReadSmallFile(path, &bytes) || !ReadVcards(bytes, &cards, &problem))
            continue;
        for (const ContactCard& card : cards) {
            // Cards cut off by the end of their file are dropped.
            if (!card.complete)
                continue;
            std::string lastName;
            std::string firstName;
            NamesOf(card, &lastName, &firstName);
            std::string mobile;
            // The mobile number is kept only when ChooseMobile answers Chosen; otherwise it is
            // empty.
            if (ChooseMobile(card, &mobile) != MobileChoice::Chosen)
                mobile.clear();
            items.push_back(MemoryItem::Contact(std::move(lastName), std::move(firstName),
                                                std::move(mobile), card.email, FaxNumberOf(card),
                                                card.company));
        }
    }
    return items;
}

bool VcardAddressBook::IsRegistered(std::string_view programId) {
    // The folder is checked on each call, so removing it makes the host unavailable to later
    // OutlookContacts objects.
    return programId == members::kApplicationId && IsFolder(folder_);
}

AutomationRef VcardAddressBook::CreateObject(std::string_view programId) {
    if (!IsRegistered(programId))
        return nullptr;
    book_.items = ReadFolder(folder_);
    // The desktop's cards are read, never written.
    book_.FailMember(members::kSave);
    book_.FailMember(members::kDelete);
    return book_.CreateObject(programId);
}

}  // namespace ondapost::contacts
