// Recipient groups: one file per group, "groups/<name>.sms" in the data folder, holding the
// directory numbers of its members (int32 each, -1 for a removed member) after the header.
//
// A group's name is Windows-1252 text, as all text of this layer; its file is named in UTF-8,
// the file names of the system. Files an older installation named in Windows-1252 octets (not
// valid UTF-8) are still found under the same names.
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
// "." or "..") and fit a file name (in UTF-8) with its ".sms" extension.
bool IsUsableGroupName(const std::string& name);

// The path of a group's file: its name in UTF-8, unless only a file named in the group name's
// own octets (an older installation's) is there.
std::string GroupFilePath(const std::string& name);

// The group name a file name of the groups folder (without ".sms") stands for: UTF-8 text, or
// the octets themselves when they are not UTF-8. False when the name holds a character no
// group name can hold (outside Windows-1252).
bool GroupNameOfFile(const std::string& fileName, std::string* name);

// The group names of every "*.sms" file of the groups folder, readable groups or not, sorted
// and each once.
std::vector<std::string> GroupFileNames();

// Whether a file (of any kind, readable or not) holds the group name's place.
bool GroupFileExists(const std::string& name);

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
    // Without, the file must be a group file of version 1.0; `outcome` (when given) says why
    // it did not open. False when a group is open.
    bool OpenGroup(const std::string& name, bool create, OpenOutcome* outcome = nullptr);
    void CloseGroup();
    bool IsOpen() const { return file_.IsOpen(); }

    // Adds an entry number in the first removed position, else at the end.
    bool AddMember(std::int32_t n);
    // Removes the first occurrence of `n`; false when it is not a member.
    bool RemoveMember(std::int32_t n);
    // The members in file order, removed ones skipped; 0 at the end.
    std::int32_t FirstMember();
    std::int32_t NextMember();

    // Enumerates the groups by name (no group may be open), in name order. A file that is not
    // a readable group is passed over: it hides none of the groups after it. False after the
    // last group.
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
