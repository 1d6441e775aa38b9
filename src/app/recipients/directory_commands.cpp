/*
 * Carries out the New, Change and Delete commands of the directory lists. Run picks the command;
 * each path either runs the recipient dialog or deletes, and any change is followed by
 * NotifyDirectoryChanged so that every view rereads. A negative number addresses MS Outlook
 * contact -number, a positive one a directory slot, and zero addresses nothing. A directory slot
 * is reread before use, and a slot whose ReadEntry result no longer matches the number is treated
 * as a stale line. Deleting a directory slot also strips that number from every group file once
 * the directory is closed.
 */
#include "app/recipients/directory_commands.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_names.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "contacts/outlook_contacts.h"
#include "data/userdata/groups.h"

using namespace ondapost::data;

namespace ondapost::app {
DirectoryCommands::DirectoryCommands(Program& program, RecipientFormRunner& dialog)
    : program_(program), dialog_(dialog) {}

void DirectoryCommands::Warn(int messageId) {
    program_.person().MessageBox(Text(messageId), BoxIcon::Warning, BoxButtons::Ok);
}

// UnreadableDirectoryText is empty when the directory opened or is missing, so the general
// kDirectoryUnavailable warning is shown then; otherwise the person sees why the existing file
// could not be read.
void DirectoryCommands::WarnCannotOpen(const OpenOutcome& outcome) {
    const QString unreadable = UnreadableDirectoryText(outcome);
    if (unreadable.isEmpty()) {
        Warn(ids::kDirectoryUnavailable);
    } else {
        program_.person().MessageBox(unreadable, BoxIcon::Warning, BoxButtons::Ok);
    }
}

// A value outside the three enumerators falls out of the switch and returns false.
bool DirectoryCommands::Run(DirectoryCommand command, std::int32_t number) {
    switch (command) {
        case DirectoryCommand::New:
            return NewRecipient();
        case DirectoryCommand::Change:
            return ChangeRecipient(number);
        case DirectoryCommand::Delete:
            return DeleteRecipient(number);
    }
    return false;
}

// The dialog starts from a default RecipientData; the views are told only when the dialog reports
// that something was stored.
bool DirectoryCommands::NewRecipient() {
    if (!dialog_.RunRecipientDialog(RecipientData{})) {
        return false;
    }
    program_.Notices().NotifyDirectoryChanged();
    return true;
}

bool DirectoryCommands::ChangeRecipient(std::int32_t number) {
    RecipientData start;
    start.number = number;
    // A negative number reads Outlook contact -number; for example, -3 reads contact 3. Only this
    // path fills the company field.
    if (number < 0) {
        contacts::OutlookContacts contacts(program_.Automation());
        contacts::OutlookContact contact;
        if (!contacts.ReadContact(-number, &contact)) {
            Warn(ids::kOutlookUnreadable);
            return false;
        }
        start.lastName = FromWindows1252(contact.lastName);
        start.firstName = FromWindows1252(contact.firstName);
        start.mobile = FromWindows1252(contact.mobileNumber);
        start.email = FromWindows1252(contact.email);
        start.fax = FromWindows1252(contact.faxNumber);
        start.company = FromWindows1252(contact.companyName);
    } else if (number > 0) {
        DirectoryFile directory;
        OpenOutcome outcome;
        if (!OpenUserDirectory(program_, directory, &outcome)) {
            WarnCannotOpen(outcome);
            return false;
        }
        // ReadEntry's result is compared with the requested number; a mismatch means the line no
        // longer matches the file, so nothing is edited.
        if (directory.ReadEntry(number) != number) {
            // The line was older than the file: show the list as it is now.
            program_.Notices().NotifyDirectoryChanged();
            return false;
        }
        const DirectoryEntry& entry = directory.Current();
        start.lastName = FromWindows1252(FieldString(entry.lastName));
        start.firstName = FromWindows1252(FieldString(entry.firstName));
        start.mobile = FromWindows1252(FieldString(entry.mobileNumber));
        start.email = FromWindows1252(FieldString(entry.email));
        start.fax = FromWindows1252(FieldString(entry.faxNumber));
    } else {
        return false;
    }
    if (!dialog_.RunRecipientDialog(start)) {
        return false;
    }
    program_.Notices().NotifyDirectoryChanged();
    return true;
}

bool DirectoryCommands::DeleteRecipient(std::int32_t number) {
    // Number 0 returns before the question is asked; any answer other than Yes cancels.
    if (number == 0 ||
        program_.person().MessageBox(Text(ids::kDeleteRecipientQuestion), BoxIcon::Question,
                                     BoxButtons::YesNo) != BoxAnswer::Yes) {
        return false;
    }
    // An Outlook contact is deleted by its position -number, after the contacts folder has opened.
    if (number < 0) {
        contacts::OutlookContacts contacts(program_.Automation());
        if (!contacts.Open()) {
            Warn(ids::kOutlookUnreadable);
            return false;
        }
        if (!contacts.DeleteContact(-number)) {
            Warn(ids::kOutlookDeleteError);
            return false;
        }
        program_.Notices().NotifyDirectoryChanged();
        return true;
    }
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(program_, directory, &outcome)) {
        WarnCannotOpen(outcome);
        return false;
    }
    // Only the entry of that very slot is deleted; a line older than the file deletes nothing.
    bool deleted = false;
    if (directory.ReadEntry(number) == number) {
        if (!directory.DeleteEntry()) {
            Warn(ids::kDirectoryUnavailable);
            return false;
        }
        deleted = true;
    }
    // The directory is closed before any group file is opened.
    directory.CloseDirectory();
    // The slot is free now, whoever freed it: no group may keep it.
    RemoveFromEveryGroup(number);
    program_.Notices().NotifyDirectoryChanged();
    // A stale line still has its groups cleaned and the views told, but the result is false
    // because this call deleted nothing.
    return deleted;
}

// Each group is walked first from FirstMember until a 0 member, counting the occurrences of
// `number`. Then RemoveMember is called that many times, stopping at the first failure. For
// example, a group listing 5 twice gets two RemoveMember(5) calls.
void RemoveFromEveryGroup(std::int32_t number) {
    for (const std::string& name : GroupFileNames()) {
        GroupFile group;
        if (!group.OpenGroup(name, false)) {
            continue;  // not a group file: it holds no member
        }
        int occurrences = 0;
        for (std::int32_t member = group.FirstMember(); member != 0; member = group.NextMember()) {
            occurrences += member == number ? 1 : 0;
        }
        for (int i = 0; i < occurrences && group.RemoveMember(number); ++i) {
        }
        group.CloseGroup();
    }
}

}  // namespace ondapost::app
