/*
 * Turns the recipient field into numbers to send to. SplitRecipientField cuts a group page's field
 * at commas and semicolons into trimmed entries, and RecipientResolver resolves them one by one.
 * An entry that starts with a digit or "+" is a typed number, normalized with the country table;
 * any other is looked up as a directory name, then, on a group page only, as the everyone text, a
 * group or an Outlook distribution list. The resolver opens the directory at most once and keeps
 * it for every entry, and Resolve may rewrite the entry with its normalized form.
 */
#include "app/send/recipient_list.h"

#include <algorithm>
#include <cstring>

#include "app/fields/typed_number.h"
#include "data/numbers/numbers.h"
#include "data/userdata/groups.h"
#include "data/userdata/text_compare.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are blanks; with dropStars, trailing stars mixed with trailing blanks go
// too: "  Sales * " gives "Sales", while a leading star stays.
std::string TrimEntry(std::string_view text, bool dropStars) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    std::size_t end = text.size();
    while (end > begin && (IsBlank(text[end - 1]) || (dropStars && text[end - 1] == '*')))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The first non-blank character decides: " +12 345" is a number, "A12" is not, and an empty or
// all-blank entry is not.
bool LooksLikeNumber(std::string_view entry) {
    const auto first = std::find_if_not(entry.begin(), entry.end(), IsBlank);
    return first != entry.end() && ((*first >= '0' && *first <= '9') || *first == '+');
}

// The stored name of the group whose name equals `wanted` without regard to case: the group
// page writes capitals, the files keep the case they were created with.
bool FindGroupName(const std::string& wanted, std::string* found) {
    // A name that is not usable as a group name is never searched for.
    if (!IsUsableGroupName(wanted))
        return false;
    GroupFile groups;
    std::string name;
    bool more = groups.FirstGroup(&name);
    while (more) {
        // The first match wins, so of two stored names differing only in case, the one the search
        // returns first is used.
        if (EqualsIgnoringCase1252(name.c_str(), wanted.c_str())) {
            *found = name;
            groups.EndGroupSearch();
            return true;
        }
        more = groups.NextGroup(&name);
    }
    groups.EndGroupSearch();
    return false;
}

// A fixed char field may fill its whole size without a NUL; strnlen stops at the size.
std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

}  // namespace

// A single page keeps the whole field as one entry, stars kept. A group page reads at most
// kGroupFieldReadLength bytes and keeps empty pieces: "a,,b" gives three entries, the middle one
// empty, which Resolve refuses as an unknown name. Over capacity, false comes back with the
// entries still filled.
bool SplitRecipientField(std::string_view field, bool groupPage, std::vector<std::string>* entries,
                         std::size_t capacity) {
    entries->clear();
    if (!groupPage) {
        entries->push_back(TrimEntry(field, false));
        return true;
    }
    const std::string_view text = field.substr(0, std::min(field.size(), kGroupFieldReadLength));
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find_first_of(",;", start);
        const std::size_t end = cut == std::string_view::npos ? text.size() : cut;
        entries->push_back(TrimEntry(text.substr(start, end - start), true));
        if (cut == std::string_view::npos)
            break;
        start = cut + 1;
    }
    return entries->size() <= capacity;
}

std::string MemberLabel(std::string_view entry, std::string_view lastName,
                        std::string_view firstName) {
    std::string label(entry);
    label += " (";
    label += lastName;
    label += ' ';
    label += firstName;
    label += ')';
    // The label is cut to kDestinationLabelLength bytes, which can cut inside the names.
    if (label.size() > kDestinationLabelLength)
        label.resize(kDestinationLabelLength);
    return label;
}

RecipientResolver::RecipientResolver(CXMLTree* countries, const AppConfig& config,
                                     OutlookSource& outlook, std::string everyoneText,
                                     FileAccess access)
    : countries_(countries),
      config_(config),
      outlook_(outlook),
      everyoneText_(std::move(everyoneText)),
      access_(access) {}

// The directory is opened once only: after a failed open, later calls report it closed without
// trying again.
bool RecipientResolver::EnsureDirectory() {
    if (!directoryTried_) {
        directoryTried_ = true;
        directory_.OpenDirectory(kDirectoryFileName, access_);
    }
    return directory_.IsOpen();
}

DirectoryFile* RecipientResolver::Directory() {
    return EnsureDirectory() ? &directory_ : nullptr;
}

RecipientError RecipientResolver::Normalize(std::string& number) const {
    std::string code;
    // The number is rewritten in place; a valid result gives no error, no country gives
    // UnknownCountry, and any other result BadNumber.
    const int result = NormalizeTypedNumber(&number, &code, countries_, config_.countryCode, true);
    if (result == kNumberValid)
        return RecipientError::None;
    return result == kNumberNoCountry ? RecipientError::UnknownCountry : RecipientError::BadNumber;
}

ResolvedEntry RecipientResolver::Resolve(std::string& entry, bool groupPage) {
    ResolvedEntry out;
    // The number test comes before the empty one; an empty entry does not look like a number, so
    // it reaches the check below.
    if (LooksLikeNumber(entry)) {
        out.kind = RecipientKind::Number;
        out.error = Normalize(entry);
        if (out.error == RecipientError::None)
            out.numbers.push_back({entry, {}, 0});
        return out;
    }
    if (entry.empty()) {
        out.error = RecipientError::UnknownName;
        return out;
    }
    if (!EnsureDirectory()) {
        // Every other kind but an Outlook list needs the directory; the directory is asked
        // first, as a name found there wins over a group of the same name.
        if (!groupPage || !ResolveOutlookList(entry, &out))
            out.error = RecipientError::DirectoryUnavailable;
        return out;
    }
    // A directory name gives one number, its mobile field, with its entry number and no label.
    if (const std::int32_t found = directory_.FindEntryByName(entry.c_str()); found > 0) {
        out.kind = RecipientKind::DirectoryName;
        const DirectoryEntry& person = directory_.Current();
        out.numbers.push_back(
            {FieldText(person.mobileNumber, sizeof person.mobileNumber), {}, found});
        return out;
    }
    // A single page knows only numbers and directory names.
    if (!groupPage) {
        out.error = RecipientError::UnknownName;
        return out;
    }
    // The everyone text is matched byte for byte, case included, unlike group names.
    if (entry == everyoneText_) {
        ResolveEveryone(entry, &out);
        return out;
    }
    // A group wins over an Outlook list of the same name.
    if (ResolveGroup(entry, &out) || ResolveOutlookList(entry, &out))
        return out;
    out.error = RecipientError::UnknownName;
    return out;
}

void RecipientResolver::ResolveEveryone(const std::string& entry, ResolvedEntry* out) {
    out->kind = RecipientKind::Everyone;
    // Every entry from 1 on is added until NextEntry returns 0 or less, whatever its mobile field
    // holds.
    for (std::int32_t n = directory_.ReadEntry(1); n > 0; n = directory_.NextEntry()) {
        const DirectoryEntry& person = directory_.Current();
        out->numbers.push_back(
            {FieldText(person.mobileNumber, sizeof person.mobileNumber),
             MemberLabel(entry, FieldText(person.lastName, sizeof person.lastName),
                         FieldText(person.firstName, sizeof person.firstName)),
             n});
    }
    // Outlook contacts follow the directory's people when Outlook is available; a failed read sets
    // the error but keeps the directory's numbers.
    if (!outlook_.Available())
        return;
    std::vector<OutlookPerson> contacts;
    if (outlook_.Contacts(&contacts) != OutlookRead::Ok) {
        out->error = RecipientError::OutlookUnreadable;
        return;
    }
    AddOutlookPeople(entry, contacts, out);
}

bool RecipientResolver::ResolveGroup(const std::string& entry, ResolvedEntry* out) {
    std::string name;
    if (!FindGroupName(entry, &name))
        return false;
    GroupFile group;
    // A group found by name that does not open counts as no group, so Resolve goes on to the
    // Outlook lists.
    if (!group.OpenGroup(name, false))
        return false;
    out->kind = RecipientKind::Group;
    for (std::int32_t member = group.FirstMember(); member > 0; member = group.NextMember()) {
        // A member whose entry was deleted must not reach whoever lives after it in the file.
        if (directory_.ReadEntry(member) != member) {
            out->missingMembers.push_back(member);
            continue;
        }
        const DirectoryEntry& person = directory_.Current();
        out->numbers.push_back(
            {FieldText(person.mobileNumber, sizeof person.mobileNumber),
             MemberLabel(entry, FieldText(person.lastName, sizeof person.lastName),
                         FieldText(person.firstName, sizeof person.firstName)),
             member});
    }
    return true;
}

bool RecipientResolver::ResolveOutlookList(const std::string& entry, ResolvedEntry* out) {
    if (!outlook_.Available())
        return false;
    std::vector<OutlookPerson> members;
    // NotFound leaves the entry to the caller's next choice; Failed claims it as an Outlook list
    // with an error and no number.
    switch (outlook_.ListMembers(entry, &members)) {
        case OutlookRead::NotFound:
            return false;
        case OutlookRead::Failed:
            out->kind = RecipientKind::OutlookList;
            out->error = RecipientError::OutlookUnreadable;
            return true;
        case OutlookRead::Ok:
            break;
    }
    out->kind = RecipientKind::OutlookList;
    AddOutlookPeople(entry, members, out);
    return true;
}

void RecipientResolver::AddOutlookPeople(const std::string& entry,
                                         const std::vector<OutlookPerson>& people,
                                         ResolvedEntry* out) const {
    // Contacts without a mobile are skipped; the first bad number stops the loop, keeping the
    // numbers added before it and the contact that failed.
    for (const OutlookPerson& person : people) {
        if (person.mobileNumber.empty())
            continue;
        std::string number = person.mobileNumber;
        const RecipientError error = Normalize(number);
        if (error != RecipientError::None) {
            out->error = RecipientError::BadOutlookNumber;
            out->unknownCountry = error == RecipientError::UnknownCountry;
            out->contact = person;
            return;
        }
        out->numbers.push_back({number, MemberLabel(entry, person.lastName, person.firstName), 0});
    }
}

}  // namespace ondapost::app
