/*
 * Drives the group editor form. Initialise fills the recipients list from the directory and, for
 * an existing group, moves its members across. OnAdd and OnRemove move the selected rows between
 * the two lists. OnOk checks the name, renames the group file if needed and writes the member
 * numbers. unreadable_ records a directory or group file that exists but could not be read, and
 * while it is set OnOk refuses to save. Every list change goes through Show, which redraws the
 * lists and sets the controls' enabling again.
 */
#include "app/recipients/group_editor_flow.h"

#include <algorithm>
#include <numeric>

#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_names.h"
#include "app/recipients/list_order.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/groups.h"

using namespace ondapost::data;

namespace ondapost::app {

GroupEditorFlow::GroupEditorFlow(PersonAndFiles program, GroupEditorForm& form, QString startName)
    : person_(program.person), files_(program.files), form_(form), start_(std::move(startName)) {}

// Both lists are emptied first, so a failed open leaves no recipients. A missing directory warns
// nothing; an unreadable one warns and sets unreadable_.
void GroupEditorFlow::Initialise() {
    form_.SetName(start_);
    members_ = {};
    recipients_ = {};

    unreadable_.clear();
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(files_, directory, &outcome)) {
        unreadable_ = UnreadableDirectoryText(outcome);
        if (!unreadable_.isEmpty()) {
            person_.MessageBox(unreadable_, BoxIcon::Warning, BoxButtons::Ok);
        }
    } else {
        // The entries as stored, each name's sort key worked out from its bytes; a line's
        // texts are converted when it is shown.
        auto entries = std::make_shared<GroupEntries>();
        ListOrder order;
        const auto slotCount =
            static_cast<std::size_t>(std::max<std::int64_t>(directory.SlotCount(), 0));
        entries->read.reserve(slotCount);
        order.Reserve(slotCount);
        // Each entry's key is its last name, a space, then its first name, so entries with the
        // same last name are ordered by first name.
        directory.VisitEntries([&](std::int32_t n, const std::uint8_t* slot) {
            const DirectoryListFields entry = ListFieldsOf(slot);
            entries->read.emplace_back(entry.lastName, entry.firstName, entry.mobileNumber, n);
            order.AddPart(entry.lastName);
            order.AddPart(u' ');
            order.AddPart(entry.firstName);
            order.EndName();
        });
        directory.CloseDirectory();
        // The lists are sorted by their text: each entry gets its place once.
        entries->sorted = order.Sorted();
        // The places are 0, 1, 2 and so on over the sorted order, so the recipients list starts
        // with every entry in sorted position.
        std::vector<std::uint32_t> places(entries->sorted.size());
        std::iota(places.begin(), places.end(), 0U);
        recipients_ = GroupLineList(std::move(entries), std::move(places));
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
            const std::vector<int> rows = recipients_.RowsOf(group.members);
            MoveGroupLines(recipients_, members_, rows);
        }
    }
    Show();
}

void GroupEditorFlow::Show() {
    form_.ShowLists(members_, recipients_);
    ApplyEnabling();
}

// OK needs both a non-empty name and at least one member; Add and Remove follow the selection in
// their own list.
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

// Every failure returns RefuseField's result. Trailing blanks are dropped only after the name
// passes CheckUserName, and the shortened name is then checked again together with
// IsUsableGroupName. The limit is checked last, against the Windows-1252 byte count.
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

// Members are written in the members list's order; the first AddMember that fails makes the whole
// write false.
bool GroupEditorFlow::WriteMembers(const std::string& name) {
    GroupFile group;
    if (!group.OpenGroup(name, true)) {
        return false;
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!group.AddMember(members_.Number(i))) {
            return false;
        }
    }
    group.CloseGroup();
    return true;
}

// An empty result from UnreadableGroupName lets the save go on. Otherwise the refusal shows that
// file's unreadable text, a blank line, then the text of `messageId`.
bool GroupEditorFlow::CheckNoUnreadableFile(const std::string& name, const std::string& except,
                                            int messageId) {
    const std::string taken = UnreadableGroupName(name, except);
    if (taken.empty()) {
        return true;
    }
    return RefuseField(person_, form_, GroupEditorField::Name,
                       UnreadableGroupText(taken) + QStringLiteral("\n\n") + Text(messageId));
}

// The checks run in this order: an unreadable file, then the name, then at least one member, then
// clashes with other groups, then the rename, and only then the write.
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
    // An empty start_ gives an empty `start`, which selects the new-group path.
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
        // The rename is done, and the views told, before the members are written; a later write
        // failure leaves the group renamed and the form open.
        if (!groups.RenameGroup(start, name)) {
            return RefuseField(person_, form_, GroupEditorField::Name,
                               Text(ids::kCannotRenameGroup));
        }
        // Renamed: a later attempt starts from the new name.
        start_ = FromWindows1252(name);
        files_.Notices().NotifyGroupsChanged();
    }
    // New and existing groups alike are written here; a failure is reported on the name field as
    // kCannotOpenGroup.
    if (!WriteMembers(name)) {
        return RefuseField(person_, form_, GroupEditorField::Name, Text(ids::kCannotOpenGroup));
    }
    // name_ is set only on a successful save and holds the name after its trailing blanks were
    // dropped.
    name_ = FromWindows1252(name);
    files_.Notices().NotifyGroupsChanged();
    form_.Close(true);
    return true;
}

}  // namespace ondapost::app
