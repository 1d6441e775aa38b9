#include "app/recipients/group_editor_flow.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_names.h"
#include "app/recipients/list_order.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/groups.h"
#include "platform/text_1252.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// A text of a directory entry as the file holds it (Windows-1252).
struct StoredField {
    char bytes[20];
    std::uint8_t length;
    std::string_view View() const { return {bytes, length}; }
};

StoredField Stored(std::string_view text) {
    StoredField field;
    field.length = static_cast<std::uint8_t>(std::min(text.size(), sizeof field.bytes));
    std::memcpy(field.bytes, text.data(), field.length);
    return field;
}

// "last name, a blank, first name", converted in one go.
QString JoinedName(std::string_view lastName, std::string_view firstName) {
    QString name(static_cast<qsizetype>(lastName.size() + 1 + firstName.size()), Qt::Uninitialized);
    QChar* out = name.data();
    for (const char byte : lastName) {
        *out++ = QChar(platform::Windows1252Character(static_cast<unsigned char>(byte)));
    }
    *out++ = QLatin1Char(' ');
    for (const char byte : firstName) {
        *out++ = QChar(platform::Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return name;
}

bool ByOrder(const GroupLine& a, const GroupLine& b) {
    return a.order < b.order;
}

}  // namespace

void MoveGroupLines(std::vector<GroupLine>& from, std::vector<GroupLine>& to,
                    const std::vector<int>& rows) {
    std::vector<bool> moving(from.size(), false);
    for (const int row : rows) {
        if (row >= 0 && static_cast<std::size_t>(row) < from.size()) {
            moving[static_cast<std::size_t>(row)] = true;
        }
    }
    std::vector<GroupLine> kept;
    std::vector<GroupLine> moved;
    kept.reserve(from.size());
    moved.reserve(std::min(rows.size(), from.size()));
    for (std::size_t i = 0; i < from.size(); ++i) {
        (moving[i] ? moved : kept).push_back(std::move(from[i]));
    }
    from = std::move(kept);
    std::vector<GroupLine> merged;
    merged.reserve(to.size() + moved.size());
    std::merge(std::make_move_iterator(to.begin()), std::make_move_iterator(to.end()),
               std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()),
               std::back_inserter(merged), ByOrder);
    to = std::move(merged);
}

GroupEditorFlow::GroupEditorFlow(PersonAndFiles program, GroupEditorForm& form, QString startName)
    : person_(program.person), files_(program.files), form_(form), start_(std::move(startName)) {}

void GroupEditorFlow::Initialise() {
    form_.SetName(start_);
    members_.clear();
    recipients_.clear();

    unreadable_.clear();
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(files_, directory, &outcome)) {
        unreadable_ = UnreadableDirectoryText(outcome);
        if (!unreadable_.isEmpty()) {
            person_.MessageBox(unreadable_, BoxIcon::Warning, BoxButtons::Ok);
        }
    } else {
        // The entries as stored, each name's sort key worked out from its bytes; only the
        // lines' texts are converted.
        struct StoredEntry {
            StoredField lastName;
            StoredField firstName;
            StoredField mobile;
            std::int32_t number;
        };
        std::vector<StoredEntry> entries;
        ListOrder order;
        const auto slotCount =
            static_cast<std::size_t>(std::max<std::int64_t>(directory.SlotCount(), 0));
        entries.reserve(slotCount);
        order.Reserve(slotCount);
        directory.VisitEntries([&](std::int32_t n, const std::uint8_t* slot) {
            const DirectoryListFields entry = ListFieldsOf(slot);
            StoredEntry& stored = entries.emplace_back();
            stored.lastName = Stored(entry.lastName);
            stored.firstName = Stored(entry.firstName);
            stored.mobile = Stored(entry.mobileNumber);
            stored.number = n;
            order.AddPart(entry.lastName);
            order.AddPart(u' ');
            order.AddPart(entry.firstName);
            order.EndName();
        });
        directory.CloseDirectory();
        // The lists are sorted by their text: each line gets its place once.
        const std::vector<std::uint32_t> sorted = order.Sorted();
        recipients_.reserve(sorted.size());
        constexpr std::size_t kAhead = 8;  // the entries are read out of order: fetch ahead
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i + kAhead < sorted.size()) {
                __builtin_prefetch(&entries[sorted[i + kAhead]]);
            }
            const StoredEntry& stored = entries[sorted[i]];
            recipients_.push_back({JoinedName(stored.lastName.View(), stored.firstName.View()),
                                   FromWindows1252(stored.mobile.View()), stored.number, i});
        }
    }

    if (!start_.isEmpty()) {
        std::string stored;
        RecipientGroup group;
        if (!ToWindows1252(start_, &stored) || !ReadRecipientGroup(stored, &group)) {
            person_.MessageBox(Text(ids::kCannotOpenGroup), BoxIcon::Warning, BoxButtons::Ok);
            // The members it holds are unknown: saving would replace them.
            if (unreadable_.isEmpty() && GroupFileExists(stored)) {
                unreadable_ = UnreadableGroupText(stored);
            }
        } else {
            // Members are found by their very number; one with no live entry is left out (and
            // leaves the group when it is saved), never replaced by another entry.
            std::int32_t highest = 0;
            for (const GroupLine& line : recipients_) {
                highest = std::max(highest, line.number);
            }
            // The row of each slot number, -1 for none (or a member already found).
            std::vector<int> rowOf(static_cast<std::size_t>(highest) + 1, -1);
            for (std::size_t i = 0; i < recipients_.size(); ++i) {
                rowOf[static_cast<std::size_t>(recipients_[i].number)] = static_cast<int>(i);
            }
            std::vector<int> rows;
            for (const std::int32_t member : group.members) {
                if (member < 1 || member > highest) {
                    continue;
                }
                int& row = rowOf[static_cast<std::size_t>(member)];
                if (row >= 0) {
                    rows.push_back(row);
                    row = -1;
                }
            }
            MoveGroupLines(recipients_, members_, rows);
        }
    }
    Show();
}

void GroupEditorFlow::Show() {
    form_.ShowLists(members_, recipients_);
    ApplyEnabling();
}

GroupEditorControls GroupEditorFlow::Controls() const {
    GroupEditorControls controls;
    controls.add = !form_.SelectedRecipients().empty();
    controls.remove = !form_.SelectedMembers().empty();
    controls.ok = !form_.Name().isEmpty() && !members_.empty();
    return controls;
}

void GroupEditorFlow::ApplyEnabling() {
    form_.EnableControls(Controls());
}

void GroupEditorFlow::OnSelectionChanged() {
    ApplyEnabling();
}

void GroupEditorFlow::OnNameChanged() {
    ApplyEnabling();
}

void GroupEditorFlow::OnAdd() {
    const std::vector<int> rows = form_.SelectedRecipients();
    if (rows.empty()) {
        return;
    }
    MoveGroupLines(recipients_, members_, rows);
    Show();
}

void GroupEditorFlow::OnRemove() {
    const std::vector<int> rows = form_.SelectedMembers();
    if (rows.empty()) {
        return;
    }
    MoveGroupLines(members_, recipients_, rows);
    Show();
}

void GroupEditorFlow::OnCancel() {
    form_.Close(false);
}

bool GroupEditorFlow::ReadName(std::string* name) {
    QString refused;
    if (!ToWindows1252(form_.Name(), name, &refused)) {
        return RefuseField(person_, form_, GroupEditorField::Name,
                           UnsupportedCharacterText(refused));
    }
    // The name becomes a file name: it must also be usable as one.
    if (CheckUserName(*name)) {
        DropTrailingBlanks(*name);
    }
    if (!CheckUserName(*name) || !IsUsableGroupName(*name)) {
        return RefuseField(person_, form_, GroupEditorField::Name, Text(ids::kBadGroupName));
    }
    if (name->size() > kNameLimit) {
        return RefuseField(person_, form_, GroupEditorField::Name,
                           TooLongText(ids::kBadGroupName, name->size(), kNameLimit));
    }
    return true;
}

bool GroupEditorFlow::WriteMembers(const std::string& name) {
    GroupFile group;
    if (!group.OpenGroup(name, true)) {
        return false;
    }
    for (const GroupLine& line : members_) {
        if (!group.AddMember(line.number)) {
            return false;
        }
    }
    group.CloseGroup();
    return true;
}

bool GroupEditorFlow::CheckNoUnreadableFile(const std::string& name, const std::string& except,
                                            int messageId) {
    const std::string taken = UnreadableGroupName(name, except);
    if (taken.empty()) {
        return true;
    }
    return RefuseField(person_, form_, GroupEditorField::Name,
                       UnreadableGroupText(taken) + QStringLiteral("\n\n") + Text(messageId));
}

bool GroupEditorFlow::OnOk() {
    if (!unreadable_.isEmpty()) {
        person_.MessageBox(unreadable_, BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    std::string name;
    if (!ReadName(&name)) {
        return false;
    }
    if (members_.empty()) {
        return RefuseField(person_, form_, GroupEditorField::Recipients, Text(ids::kEmptyGroup));
    }
    std::string start;
    ToWindows1252(start_, &start);
    if (start.empty()) {
        // A group of that name, whatever the case of its letters, is not replaced; nor is a
        // file of that name that cannot be read.
        if (!ExistingGroupName(name).empty()) {
            return RefuseField(person_, form_, GroupEditorField::Name, Text(ids::kGroupExists));
        }
        if (!CheckNoUnreadableFile(name, {}, ids::kGroupExists)) {
            return false;
        }
    } else if (name != start) {
        GroupFile groups;
        if (!ExistingGroupName(name, start).empty()) {
            return RefuseField(person_, form_, GroupEditorField::Name,
                               Text(ids::kCannotRenameGroup));
        }
        if (!CheckNoUnreadableFile(name, start, ids::kCannotRenameGroup)) {
            return false;
        }
        if (!groups.RenameGroup(start, name)) {
            return RefuseField(person_, form_, GroupEditorField::Name,
                               Text(ids::kCannotRenameGroup));
        }
        // Renamed: a later attempt starts from the new name.
        start_ = FromWindows1252(name);
        files_.Notices().NotifyGroupsChanged();
    }
    if (!WriteMembers(name)) {
        return RefuseField(person_, form_, GroupEditorField::Name, Text(ids::kCannotOpenGroup));
    }
    name_ = FromWindows1252(name);
    files_.Notices().NotifyGroupsChanged();
    form_.Close(true);
    return true;
}

}  // namespace ondapost::app
