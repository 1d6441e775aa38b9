#include "app/recipients/group_editor_flow.h"

#include <algorithm>
#include <unordered_map>

#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_names.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/groups.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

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
        std::vector<DirectoryLine> lines;
        for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
            const DirectoryEntry& entry = directory.Current();
            lines.push_back({FromWindows1252(FieldString(entry.lastName)) + QLatin1Char(' ') +
                                 FromWindows1252(FieldString(entry.firstName)),
                             {},
                             FromWindows1252(FieldString(entry.mobileNumber)),
                             {},
                             n});
        }
        directory.CloseDirectory();
        // The lists are sorted by their text: each line gets its place once.
        SortDirectoryLines(lines);
        recipients_.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            recipients_.push_back({lines[i].lastName, lines[i].mobile, lines[i].number, i});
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
            std::unordered_map<std::int32_t, int> rowOf;
            for (std::size_t i = 0; i < recipients_.size(); ++i) {
                rowOf.emplace(recipients_[i].number, static_cast<int>(i));
            }
            std::vector<int> rows;
            for (const std::int32_t member : group.members) {
                const auto found = rowOf.find(member);
                if (found != rowOf.end()) {
                    rows.push_back(found->second);
                    rowOf.erase(found);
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
