/*
 * Maps recipient groups to files of the groups folder and keeps their member lists. Names pass
 * through IsUsableGroupName and GroupFilePath, which prefers the UTF-8 spelling and falls back to
 * an older raw-octet file; GroupFileNames turns folder entries back into names. A GroupFile holds
 * one open DataFile, a read cursor over its 4-byte member slots and a snapshot of names for
 * enumeration. Member edits run under a file lock with the cache dropped, so they see slots other
 * writers have written.
 */
#include "data/userdata/groups.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/userdata/byte_fields.h"
#include "data/userdata/user_data_path.h"
#include "platform/text_1252.h"

namespace ondapost::data {

using namespace userdata;
using platform::IsWellFormedUtf8;
using platform::Utf8ToWindows1252;
using platform::Windows1252ToUtf8;

namespace {

// Each member slot is one int32 after the header; a value below 1 marks a free slot.
constexpr std::size_t kMemberSize = 4;
// File name limit in bytes, checked against the UTF-8 name plus ".sms".
constexpr std::size_t kMaxFileName = 255;

std::string GroupsFolder() {
    return UserDataPath(kGroupsFolderName);
}

// The path of a file of the groups folder, named `fileName` plus ".sms".
std::string PathInGroups(const std::string& fileName) {
    return UserDataPath(std::string(kGroupsFolderName) + "/" + fileName + ".sms");
}

bool Exists(const std::string& path) {
    // Every outcome except Missing counts as taken, a damaged or unreadable file included.
    return OpenFailureAt(path) != OpenFailure::Missing;
}

// The UTF-8 path a group's file gets when it is created or renamed.
std::string NewGroupFilePath(const std::string& name) {
    return PathInGroups(Windows1252ToUtf8(name));
}

}  // namespace

bool IsUsableGroupName(const std::string& name) {
    // The three-character string includes the null byte, which a plain literal would cut off. The
    // 4 covers ".sms": a 251-byte UTF-8 name fits (255), but a 252-byte one does not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           Windows1252ToUtf8(name).size() + 4 <= kMaxFileName;
}

std::string GroupFilePath(const std::string& name) {
    const std::string path = NewGroupFilePath(name);
    // Octets that are not UTF-8 are the name of an older installation's file. Octets that
    // happen to be UTF-8 read as another name (that of the characters they spell), so they
    // never point at a file of their own.
    if (!IsWellFormedUtf8(name)) {
        const std::string older = PathInGroups(name);
        // The UTF-8 file wins whenever it exists, so an older raw-octet file is used only when it
        // is the only one there.
        if (!Exists(path) && Exists(older)) {
            return older;
        }
    }
    return path;
}

bool GroupNameOfFile(const std::string& fileName, std::string* name) {
    // Octets that are not UTF-8 name an older file and are taken unchanged as the group name.
    if (!IsWellFormedUtf8(fileName)) {
        *name = fileName;
        return true;
    }
    // This fails for UTF-8 characters outside Windows-1252, and GroupFileNames then leaves the
    // file out.
    return Utf8ToWindows1252(fileName, name);
}

std::vector<std::string> GroupFileNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(GroupsFolder(), error)) {
        const std::string file = item.path().filename().string();
        std::string name;
        // The extension is matched case-insensitively, and a file named just ".sms" is skipped.
        if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".sms") == 0 &&
            GroupNameOfFile(file.substr(0, file.size() - 4), &name)) {
            names.push_back(std::move(name));
        }
    }
    // Listed in name order, as the user sees them; a name spelt both ways is one group.
    std::sort(names.begin(), names.end());
    // Sorting first lets unique merge adjacent duplicates; the UTF-8 and older spellings of one
    // name decode to equal strings.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool GroupFileExists(const std::string& name) {
    return IsUsableGroupName(name) && Exists(GroupFilePath(name));
}

bool GroupFile::OpenGroup(const std::string& name, bool create, OpenOutcome* outcome) {
    // The cleared outcome is written first, so a caller sees it even when the call refuses early.
    OpenOutcome found;
    if (outcome != nullptr) {
        *outcome = found;
    }
    if (IsOpen() || !IsUsableGroupName(name)) {
        return false;
    }
    // Resetting the cursor keeps a member walk of a previous group from carrying over.
    memberPosition_ = 0;
    std::string path = GroupFilePath(name);
    // A failure of mkdir, such as the folder already existing, is ignored; Create then decides.
    if (create) {
        ::mkdir(GroupsFolder().c_str(), 0700);
        auto header = MakeFileHeader(kGroupKeyword, kGroupVersion);
        // On a failed create or header write the file is closed, so IsOpen stays false.
        if (!file_.Create(path) || !file_.Write(0, header.data(), header.size())) {
            file_.Close();
            return false;
        }
        return true;
    }
    FileVersion version;
    if (!file_.Open(path, FileAccess::ReadWrite)) {
        // OpenFailureAt reports why the path did not open, Missing among the reasons.
        found.failure = OpenFailureAt(path);
    } else if (!ReadFileHeader(file_, kGroupKeyword, &version)) {
        found.failure = OpenFailure::Damaged;
    } else if (!(version == kGroupVersion)) {
        found.failure = OpenFailure::UnknownVersion;
        found.version = version;
    } else {
        return true;
    }
    file_.Close();
    // The outcome is filled only on failure; a successful open keeps the cleared value set at the
    // start.
    if (outcome != nullptr) {
        *outcome = found;
    }
    return false;
}

void GroupFile::CloseGroup() {
    file_.Close();
    memberPosition_ = 0;
}

std::int64_t GroupFile::MemberCount() const {
    std::int64_t size = file_.Size();
    // A trailing partial slot is not counted: the header plus 10 bytes gives 2 members.
    return size < static_cast<std::int64_t>(kFileHeaderSize)
               ? 0
               : (size - static_cast<std::int64_t>(kFileHeaderSize)) / std::int64_t{kMemberSize};
}

bool GroupFile::AddMember(std::int32_t n) {
    if (!IsOpen() || n < 1) {
        return false;
    }
    // Search and write under one lock: another writer cannot take the position in between.
    DataFileLock lock(file_);
    // Reloading under the lock lets this call see slots written by another process.
    file_.DropCache();
    std::int64_t count = MemberCount();
    std::int64_t position = 0;
    std::uint8_t value[kMemberSize];
    // The loop stops at the first slot below 1 and reuses it. When no slot is free, it ends at
    // count and the write appends. It does not check whether `n` is already a member.
    for (; position < count; ++position) {
        if (!file_.ReadExact(kFileHeaderSize + static_cast<std::uint64_t>(position) * kMemberSize,
                             value, sizeof value)) {
            return false;
        }
        if (GetI32(value) < 1) {
            break;
        }
    }
    // Example: slots 5, -1, 7 put `n` at position 1; slots 5, 7 put it at position 2 and extend
    // the file.
    PutI32(value, n);
    return file_.Write(kFileHeaderSize + static_cast<std::uint64_t>(position) * kMemberSize, value,
                       sizeof value);
}

bool GroupFile::RemoveMember(std::int32_t n) {
    if (!IsOpen()) {
        return false;
    }
    DataFileLock lock(file_);
    file_.DropCache();
    std::int64_t count = MemberCount();
    std::uint8_t value[kMemberSize];
    for (std::int64_t position = 0; position < count; ++position) {
        std::uint64_t offset = kFileHeaderSize + static_cast<std::uint64_t>(position) * kMemberSize;
        if (!file_.ReadExact(offset, value, sizeof value)) {
            return false;
        }
        if (GetI32(value) == n) {
            // -1 marks the slot removed. The file never shrinks, and AddMember later reuses the
            // slot.
            PutI32(value, -1);
            return file_.Write(offset, value, sizeof value);
        }
    }
    // `n` was not found; a group with no slots also ends here.
    return false;
}

std::int32_t GroupFile::FirstMember() {
    memberPosition_ = 0;
    // Only FirstMember drops the cache; NextMember reads through it.
    file_.DropCache();
    return NextMember();
}

std::int32_t GroupFile::NextMember() {
    if (!IsOpen()) {
        return 0;
    }
    std::int64_t count = MemberCount();
    std::uint8_t value[kMemberSize];
    while (memberPosition_ < count) {
        std::uint64_t offset =
            kFileHeaderSize + static_cast<std::uint64_t>(memberPosition_++) * kMemberSize;
        if (!file_.ReadExact(offset, value, sizeof value)) {
            return 0;
        }
        std::int32_t member = GetI32(value);
        if (member >= 1) {
            return member;
        }
    }
    return 0;
}

bool GroupFile::FirstGroup(std::string* name) {
    // Any earlier enumeration is discarded first, even when the call then refuses because a group
    // is open.
    EndGroupSearch();
    if (IsOpen()) {
        return false;
    }
    // This is a snapshot of names, so files added or removed later do not change this walk.
    found_ = GroupFileNames();
    return NextGroup(name);
}

bool GroupFile::NextGroup(std::string* name) {
    while (!IsOpen() && nextFound_ < found_.size()) {
        const std::string& candidate = found_[nextFound_++];
        // Opening checks the header and version, and a name that fails is skipped. The group is
        // closed again so the caller can open it by name.
        if (OpenGroup(candidate, false)) {
            CloseGroup();
            *name = candidate;
            return true;
        }
    }
    return false;
}

void GroupFile::EndGroupSearch() {
    found_.clear();
    nextFound_ = 0;
}

bool GroupFile::DeleteGroup(const std::string& name) {
    if (IsOpen() || !IsUsableGroupName(name)) {
        return false;
    }
    // This removes the file GroupFilePath picks, which may be the older raw-octet spelling.
    return ::unlink(GroupFilePath(name).c_str()) == 0;
}

bool GroupFile::RenameGroup(const std::string& oldName, const std::string& newName) {
    if (IsOpen() || !IsUsableGroupName(oldName) || !IsUsableGroupName(newName) ||
        GroupFileExists(newName)) {
        return false;
    }
    // The source may carry the older spelling, but the new name is always written in UTF-8.
    return RenameNoReplace(GroupFilePath(oldName), NewGroupFilePath(newName));
}

bool ReadRecipientGroup(const std::string& name, RecipientGroup* group) {
    GroupFile file;
    if (!file.OpenGroup(name, false)) {
        return false;
    }
    group->name = name;
    group->members.clear();
    // The loop stops at the 0 NextMember returns at the end or on a read error; the GroupFile
    // destructor closes the file.
    for (std::int32_t n = file.FirstMember(); n != 0; n = file.NextMember()) {
        group->members.push_back(n);
    }
    return true;
}

}  // namespace ondapost::data
