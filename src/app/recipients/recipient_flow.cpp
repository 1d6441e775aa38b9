/*
 * Checks the recipient dialog's five fields and stores them as a directory entry or as an MS
 * Outlook contact. OnOk runs CheckFields, which reads the last name, the first name and the mobile
 * in that order, stops at the first refusal, and reads the email and fax only when they were
 * typed. The sign of start_.number then chooses the store: negative changes a contact, zero
 * appends a new entry, positive rewrites an existing one. FieldLimit's bounds apply only when the
 * target is the directory (number >= 0). The form is closed as accepted only after the store
 * succeeded; any failure leaves it open.
 */
#include "app/recipients/recipient_flow.h"

#include <QCoreApplication>

#include "app/fields/field_refusal.h"
#include "app/fields/typed_number.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "contacts/outlook_contacts.h"
#include "data/numbers/numbers.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/user_data_path.h"
#include "platform/bounded_text.h"

using namespace ondapost::data;

namespace ondapost::app {
// Program and form are kept by reference and must outlive the flow; the starting data is moved in
// and kept for the whole dialog.
RecipientFlow::RecipientFlow(Program& program, RecipientForm& form, RecipientData start)
    : program_(program), form_(form), start_(std::move(start)) {}

// Each limit is the fixed array's size less one byte for the terminating NUL: an array of 31 bytes
// would allow 30 characters.
std::size_t RecipientFlow::FieldLimit(RecipientField field) {
    switch (field) {
        case RecipientField::LastName:
            return sizeof(DirectoryEntry::lastName) - 1;
        case RecipientField::FirstName:
            return sizeof(DirectoryEntry::firstName) - 1;
        case RecipientField::Mobile:
            return sizeof(DirectoryEntry::mobileNumber) - 1;
        case RecipientField::Email:
            return sizeof(DirectoryEntry::email) - 1;
        case RecipientField::Fax:
            return sizeof(DirectoryEntry::faxNumber) - 1;
    }
    // Reached only for a value outside the enum; a limit of 0 makes any non-empty text too long.
    return 0;
}

// The company in start_ is not shown; it stays in start_ and is only written back by StoreContact.
void RecipientFlow::Initialise() {
    form_.SetField(RecipientField::LastName, start_.lastName);
    form_.SetField(RecipientField::FirstName, start_.firstName);
    form_.SetField(RecipientField::Mobile, start_.mobile);
    form_.SetField(RecipientField::Email, start_.email);
    form_.SetField(RecipientField::Fax, start_.fax);
}

void RecipientFlow::OnCancel() {
    form_.Close(false);
}

// A false result means the person was already told why and the focus moved to the field, so
// callers just stop. The steps run in order: the field's text is read into out, the name rule is
// checked, trailing blanks are dropped, then the length is checked.
bool RecipientFlow::ReadName(RecipientField field, int messageId, std::string* out) {
    Person& person = program_.person();
    if (!ReadFieldText(person, form_, field, out)) {
        return false;
    }
    if (!CheckUserName(*out)) {
        return RefuseField(person, form_, field, Text(messageId));
    }
    // Trimming before the length check means trailing blanks can never make a name too long.
    DropTrailingBlanks(*out);
    // A directory entry keeps the whole name or nothing; MS Outlook has no such bound.
    if (start_.number >= 0 && out->size() > FieldLimit(field)) {
        return RefuseField(person, form_, field,
                           TooLongText(messageId, out->size(), FieldLimit(field)));
    }
    return true;
}

// `mobile` picks the refusal message and is passed on to the normalisation. The configuration's
// country code is the default for a number typed without one.
bool RecipientFlow::ReadNumber(RecipientField field, bool mobile, std::string* out) {
    Person& person = program_.person();
    if (!ReadFieldText(person, form_, field, out)) {
        return false;
    }
    const int wrong = mobile ? ids::kBadMobile : ids::kBadFax;
    std::string code;
    const std::string defaultCountry = FieldString(program_.Config().countryCode);
    // NormalizeTypedNumber rewrites *out in place, so the length check below measures the
    // international form that will be stored, not what was typed.
    const int result =
        NormalizeTypedNumber(out, &code, &program_.Countries(), defaultCountry.c_str(), mobile);
    // An unknown country gets its own message; every other invalid result gets the field's generic
    // one.
    if (result == kNumberNoCountry) {
        return RefuseField(person, form_, field, Text(ids::kUnknownCountry));
    }
    if (result != kNumberValid) {
        return RefuseField(person, form_, field, Text(wrong));
    }
    if (start_.number >= 0 && out->size() > FieldLimit(field)) {
        return RefuseField(person, form_, field,
                           TooLongText(wrong, out->size(), FieldLimit(field)));
    }
    return true;
}

// The || chain short-circuits, so the first refused field ends the check and later fields are not
// read. Email and fax left empty keep their Checked strings empty.
bool RecipientFlow::CheckFields(Checked* fields) {
    if (!ReadName(RecipientField::LastName, ids::kBadLastName, &fields->lastName) ||
        !ReadName(RecipientField::FirstName, ids::kBadFirstNames, &fields->firstName) ||
        !ReadNumber(RecipientField::Mobile, true, &fields->mobile)) {
        return false;
    }
    // An empty email is accepted as is and never validated.
    if (!form_.Field(RecipientField::Email).isEmpty()) {
        Person& person = program_.person();
        if (!ReadFieldText(person, form_, RecipientField::Email, &fields->email)) {
            return false;
        }
        if (!CheckEmail(fields->email)) {
            return RefuseField(person, form_, RecipientField::Email, Text(ids::kBadEmail));
        }
        const std::size_t limit = FieldLimit(RecipientField::Email);
        if (start_.number >= 0 && fields->email.size() > limit) {
            return RefuseField(person, form_, RecipientField::Email,
                               TooLongText(ids::kBadEmail, fields->email.size(), limit));
        }
    }
    // The fax, like the email, is only checked when something was typed.
    if (!form_.Field(RecipientField::Fax).isEmpty() &&
        !ReadNumber(RecipientField::Fax, false, &fields->fax)) {
        return false;
    }
    return true;
}

bool RecipientFlow::OnOk() {
    Checked fields;
    if (!CheckFields(&fields)) {
        return false;
    }
    // Example: number -3 changes the Outlook contact at position 3, 0 appends a new directory
    // entry, 7 rewrites directory entry 7.
    const bool stored = start_.number < 0    ? StoreContact(fields)
                        : start_.number == 0 ? StoreNewEntry(fields)
                                             : StoreEntry(fields);
    if (stored) {
        form_.Close(true);
    }
    return stored;
}

// No length limit applies here, since the checks skip it for a negative number.
bool RecipientFlow::StoreContact(const Checked& fields) {
    contacts::OutlookContacts contacts(program_.Automation());
    // A failure to open the contacts is reported as a warning; nothing is changed and the form
    // stays open.
    if (!contacts.Open()) {
        program_.person().MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    std::string company;
    // The company name came from MS Outlook through the same conversion: it converts back.
    ReadPersonText(program_.person(), start_.company, &company);
    const contacts::OutlookContact contact{fields.lastName, fields.firstName, fields.mobile,
                                           fields.email,    fields.fax,       company};
    // The position is the negated number: start_.number -3 changes contact 3.
    if (!contacts.ChangeContact(-start_.number, contact)) {
        program_.person().MessageBox(Text(ids::kOutlookChangeError), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    return true;
}

namespace {

void FillEntry(DirectoryEntry* entry, const std::string& lastName, const std::string& firstName,
               const std::string& mobile, const std::string& email, const std::string& fax) {
    // Each text was checked to fit its field.
    platform::CopyBounded(entry->lastName, lastName);
    platform::CopyBounded(entry->firstName, firstName);
    platform::CopyBounded(entry->mobileNumber, mobile);
    platform::CopyBounded(entry->email, email);
    platform::CopyBounded(entry->faxNumber, fax);
}

}  // namespace

// When the directory opens, the entry is appended to it; when it does not, a new directory file is
// created only if no file is there, and an unreadable one is reported instead.
bool RecipientFlow::StoreNewEntry(const Checked& fields) {
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(program_, directory, &outcome)) {
        // A file that exists but cannot be opened is never replaced by an empty one.
        if (ExistsButUnreadable(outcome)) {
            program_.person().MessageBox(UnreadableDirectoryText(outcome), BoxIcon::Warning,
                                         BoxButtons::Ok);
            return false;
        }
        if (!directory.CreateDirectoryFile(kDirectoryFileName)) {
            program_.person().MessageBox(Text(ids::kCannotCreateDirectory), BoxIcon::Warning,
                                         BoxButtons::Ok);
            return false;
        }
    }
    DirectoryEntry& entry = directory.Current();
    // Resets the current record so that fields FillEntry does not write (counters and the like)
    // start from their defaults rather than from whatever Current last held.
    entry = DirectoryEntry{};
    FillEntry(&entry, fields.lastName, fields.firstName, fields.mobile, fields.email, fields.fax);
    // An append failure is reported with the same message as an unavailable directory.
    if (!directory.AppendEntry()) {
        program_.person().MessageBox(Text(ids::kDirectoryUnavailable), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    return true;
}

// Unlike StoreNewEntry, a directory that cannot be opened is reported and never created here.
bool RecipientFlow::StoreEntry(const Checked& fields) {
    DirectoryFile directory;
    if (!OpenUserDirectory(program_, directory)) {
        program_.person().MessageBox(Text(ids::kDirectoryUnavailable), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    // The entry must still be the one the dialog opened: another slot is never overwritten.
    if (directory.ReadEntry(start_.number) != start_.number) {
        program_.person().MessageBox(
            QCoreApplication::translate("RecipientChecks",
                                        "Ce destinataire n'est plus dans l'annuaire."),
            BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    // The counters and the carried bytes stay as they are.
    FillEntry(&directory.Current(), fields.lastName, fields.firstName, fields.mobile, fields.email,
              fields.fax);
    // UpdateEntry writes the current record back to the slot ReadEntry just read.
    if (!directory.UpdateEntry()) {
        program_.person().MessageBox(Text(ids::kDirectoryUnavailable), BoxIcon::Warning,
                                     BoxButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace ondapost::app
