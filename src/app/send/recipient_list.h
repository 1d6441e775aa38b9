// The recipient field turned into a list of entries, and each entry into the numbers it
// stands for: a typed number, a directory name, every recipient, a group or an MS Outlook
// distribution list. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/recipients/outlook_source.h"
#include "data/userdata/app_config.h"
#include "data/userdata/directory.h"
#include "data/xml/xml_tree.h"

namespace ondapost::app {

// The list has room for this many entries; a field with more is refused, not cut.
inline constexpr std::size_t kRecipientListCapacity = 20;
// The group page's field is read up to this many characters.
inline constexpr std::size_t kGroupFieldReadLength = 999;
// A journal label is cut to this many characters.
inline constexpr std::size_t kDestinationLabelLength = 50;

// Splits the field. The single page's field is one entry; the group page's is cut at every
// "," and ";", each entry without its leading blanks and tabs nor its trailing blanks, tabs
// and "*" (the mark of the Outlook lists in the drop-down list). Empty entries stay. False
// when there are more than `capacity` entries (`entries` then holds them all, for the count).
bool SplitRecipientField(std::string_view field, bool groupPage, std::vector<std::string>* entries,
                         std::size_t capacity = kRecipientListCapacity);

enum class RecipientKind { Number, DirectoryName, Everyone, Group, OutlookList, Unknown };

// One number an entry stands for.
struct RecipientNumber {
    std::string number;               // international form
    std::string label;                // "%s (%s %s)" for a member, empty otherwise
    std::int32_t directoryEntry = 0;  // the member's directory entry (its statistics), or 0
};

// Why an entry cannot be sent to.
enum class RecipientError {
    None,
    BadNumber,             // kBadMobile
    UnknownCountry,        // kUnknownCountry
    UnknownName,           // kBadRecipient on the group page, kBadMobile on the single page
    DirectoryUnavailable,  // kDirectoryUnavailable
    BadOutlookNumber,      // kBadMobile or kUnknownCountry with the contact, see `contact`
    OutlookUnreadable,     // kOutlookUnreadable: the walk of the Outlook items ended
};

struct ResolvedEntry {
    RecipientKind kind = RecipientKind::Unknown;
    std::vector<RecipientNumber> numbers;
    // Group members whose directory entry no longer exists: left out, never resolved to the
    // next entry of the file.
    std::vector<std::int32_t> missingMembers;
    RecipientError error = RecipientError::None;
    bool unknownCountry = false;  // with BadOutlookNumber: which text
    OutlookPerson contact;        // with BadOutlookNumber
};

// Resolves entries against the directory, the groups and Outlook. The directory is opened
// on first need (read only) and stays open for the resolver's life.
class RecipientResolver {
  public:
    // The directory opens with `access`: ReadWrite when the statistics are written back.
    RecipientResolver(data::CXMLTree* countries, const data::AppConfig& config,
                      OutlookSource& outlook, std::string everyoneText,
                      data::FileAccess access = data::FileAccess::Read);

    // Resolves `entry`; a typed number is replaced by its international form.
    ResolvedEntry Resolve(std::string& entry, bool groupPage);

    // Brings a number to international form; the error when it cannot be.
    RecipientError Normalize(std::string& number) const;

    // Opens the directory now; null when it cannot be opened.
    data::DirectoryFile* Directory();

  private:
    bool EnsureDirectory();
    void ResolveEveryone(const std::string& entry, ResolvedEntry* out);
    bool ResolveGroup(const std::string& entry, ResolvedEntry* out);
    bool ResolveOutlookList(const std::string& entry, ResolvedEntry* out);
    void AddOutlookPeople(const std::string& entry, const std::vector<OutlookPerson>& people,
                          ResolvedEntry* out) const;

    data::CXMLTree* countries_;
    const data::AppConfig& config_;
    OutlookSource& outlook_;
    std::string everyoneText_;
    data::FileAccess access_;
    data::DirectoryFile directory_;
    bool directoryTried_ = false;
};

// "%s (%s %s)" from the entry and a member's names, cut to the label length.
std::string MemberLabel(std::string_view entry, std::string_view lastName,
                        std::string_view firstName);

}  // namespace ondapost::app
