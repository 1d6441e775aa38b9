#include "data/userdata/groups.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/userdata/byte_fields.h"
#include "data/userdata/user_data_path.h"

namespace ondapost::data {

using namespace userdata;

namespace {

constexpr std::size_t kMemberSize = 4;
constexpr std::size_t kMaxFileName = 255;

std::string GroupsFolder() {
    return UserDataPath(kGroupsFolderName);
}

}  // namespace

bool IsUsableGroupName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.size() + 4 <= kMaxFileName;
}

std::string GroupFilePath(const std::string& name) {
    return UserDataPath(std::string(kGroupsFolderName) + "/" + name + ".sms");
}

bool GroupFile::OpenGroup(const std::string& name, bool create) {
    if (IsOpen() || !IsUsableGroupName(name)) {
        return false;
    }
    memberPosition_ = 0;
    std::string path = GroupFilePath(name);
    if (create) {
        ::mkdir(GroupsFolder().c_str(), 0700);
        auto header = MakeFileHeader(kGroupKeyword, kGroupVersion);
        if (!file_.Create(path) || !file_.Write(0, header.data(), header.size())) {
            file_.Close();
            return false;
        }
        return true;
    }
    FileVersion version;
    if (!file_.Open(path, FileAccess::ReadWrite) ||
        !ReadFileHeader(file_, kGroupKeyword, &version) || !(version == kGroupVersion)) {
        file_.Close();
        return false;
    }
    return true;
}

void GroupFile::CloseGroup() {
    file_.Close();
    memberPosition_ = 0;
}

std::int64_t GroupFile::MemberCount() const {
    std::int64_t size = file_.Size();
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
    file_.DropCache();
    std::int64_t count = MemberCount();
    std::int64_t position = 0;
    std::uint8_t value[kMemberSize];
    for (; position < count; ++position) {
        if (!file_.ReadExact(kFileHeaderSize + static_cast<std::uint64_t>(position) * kMemberSize,
                             value, sizeof value)) {
            return false;
        }
        if (GetI32(value) < 1) {
            break;
        }
    }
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
            PutI32(value, -1);
            return file_.Write(offset, value, sizeof value);
        }
    }
    return false;
}

std::int32_t GroupFile::FirstMember() {
    memberPosition_ = 0;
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
    EndGroupSearch();
    if (IsOpen()) {
        return false;
    }
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(GroupsFolder(), error)) {
        std::string file = item.path().filename().string();
        if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".sms") == 0) {
            found_.push_back(file.substr(0, file.size() - 4));
        }
    }
    // Listed in name order, as the user sees them.
    std::sort(found_.begin(), found_.end());
    return NextGroup(name);
}

bool GroupFile::NextGroup(std::string* name) {
    if (IsOpen() || nextFound_ >= found_.size()) {
        return false;
    }
    const std::string& candidate = found_[nextFound_];
    if (!OpenGroup(candidate, false)) {
        nextFound_ = found_.size();
        return false;
    }
    CloseGroup();
    *name = candidate;
    ++nextFound_;
    return true;
}

void GroupFile::EndGroupSearch() {
    found_.clear();
    nextFound_ = 0;
}

bool GroupFile::DeleteGroup(const std::string& name) {
    if (IsOpen() || !IsUsableGroupName(name)) {
        return false;
    }
    return ::unlink(GroupFilePath(name).c_str()) == 0;
}

bool GroupFile::RenameGroup(const std::string& oldName, const std::string& newName) {
    if (IsOpen() || !IsUsableGroupName(oldName) || !IsUsableGroupName(newName)) {
        return false;
    }
    return RenameNoReplace(GroupFilePath(oldName), GroupFilePath(newName));
}

bool ReadRecipientGroup(const std::string& name, RecipientGroup* group) {
    GroupFile file;
    if (!file.OpenGroup(name, false)) {
        return false;
    }
    group->name = name;
    group->members.clear();
    for (std::int32_t n = file.FirstMember(); n != 0; n = file.NextMember()) {
        group->members.push_back(n);
    }
    return true;
}

}  // namespace ondapost::data
