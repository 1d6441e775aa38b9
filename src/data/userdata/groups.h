// Recipient groups: one file per group, "groups/<name>.sms" in the data folder, holding the
// directory numbers of its members (int32 each, -1 for a removed member) after the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/userdata/data_file.h"
#include "data/userdata/versioned_file.h"

namespace ondapost::data {

inline constexpr const char kGroupKeyword[] = "ONDAPOSTGROUP";
inline constexpr FileVersion kGroupVersion{1, 0};

// A group name becomes a file name: it must stay inside the groups folder (no separator, not
// "." or "..") and fit a file name with its ".sms" extension.
bool IsUsableGroupName(const std::string& name);

// The path of a group's file.
std::string GroupFilePath(const std::string& name);

// A group read whole: its name and its members in file order (removed ones skipped).
struct RecipientGroup {
    std::string name;
    std::vector<std::int32_t> members;
};

// One user of the group files: at most one group open at a time, and one enumeration.
class GroupFile {
  public:
    GroupFile() = default;
    ~GroupFile() { CloseGroup(); }
    GroupFile(const GroupFile&) = delete;
    GroupFile& operator=(const GroupFile&) = delete;

    // Opens a group; with `create`, creates it anew (an existing file of that name is emptied).
    // Without, the file must be a group file of version 1.0. False when a group is open.
    bool OpenGroup(const std::string& name, bool create);
    void CloseGroup();
    bool IsOpen() const { return file_.IsOpen(); }

    // Adds an entry number in the first removed position, else at the end.
    bool AddMember(std::int32_t n);
    // Removes the first occurrence of `n`; false when it is not a member.
    bool RemoveMember(std::int32_t n);
    // The members in file order, removed ones skipped; 0 at the end.
    std::int32_t FirstMember();
    std::int32_t NextMember();

    // Enumerates the groups by name (no group may be open). The enumeration ends, with false,
    // after the last group or at the first file that is not a valid group file.
    bool FirstGroup(std::string* name);
    bool NextGroup(std::string* name);
    void EndGroupSearch();

    // Removes a group's file; false when a group is open here or the file cannot be removed.
    bool DeleteGroup(const std::string& name);
    // Renames a group; false when a group is open here, the new name is taken or unusable, or
    // the rename fails.
    bool RenameGroup(const std::string& oldName, const std::string& newName);

  private:
    std::int64_t MemberCount() const;

    DataFile file_;
    std::int64_t memberPosition_ = 0;
    std::vector<std::string> found_;
    std::size_t nextFound_ = 0;
};

// Reads a whole group; false when it cannot be opened.
bool ReadRecipientGroup(const std::string& name, RecipientGroup* group);

}  // namespace ondapost::data
