/*
 * Drives the MS Outlook object model through the automation seam to list, read, change and delete
 * the contacts and distribution lists of the default contacts folder. Every public operation first
 * calls Open, which creates the application object, logs on to the MAPI namespace and keeps the
 * contacts folder. Close logs off and drops those references, and IsOpen only tests whether the
 * folder is held. Each operation then runs inside Guarded and addresses items afresh by 1-based
 * position, re-reading the Items collection and its count on every call. Texts cross the seam as
 * UTF-8 and become Windows-1252 at GetText and PutText.
 */
#include "contacts/outlook_contacts.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "contacts/outlook_members.h"
#include "data/userdata/text_compare.h"
#include "platform/text_1252.h"

namespace ondapost::contacts {
namespace {

using namespace members;

// Runs one operation; anything the automation throws becomes the failure value.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) {
    // The catch-all means an exception of any type becomes `failure`, so none reaches the caller
    // of a public operation.
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

bool Call(const AutomationRef& object, DispatchId id, DispatchKind kind,
          std::initializer_list<Variant> arguments, Variant* result) {
    // A null object, such as the result of a failed earlier lookup, fails here without invoking.
    // This lets callers chain lookups and test only the final result, as ReadContact does with an
    // unchecked item.
    if (object == nullptr) {
        return false;
    }
    const std::vector<Variant> values(arguments);
    return object->Invoke(id, kind, values, result);
}

AutomationRef CallObject(const AutomationRef& object, DispatchId id, DispatchKind kind,
                         std::initializer_list<Variant> arguments = {}) {
    Variant result;
    if (!Call(object, id, kind, arguments, &result)) {
        return nullptr;
    }
    return result.ObjectValue();
}

bool GetInteger(const AutomationRef& object, DispatchId id, int* out) {
    Variant result;
    std::int32_t value = 0;
    // Fails both when the property cannot be read and when its value does not convert to an
    // integer; `*out` is left untouched on failure.
    if (!Call(object, id, DispatchKind::PropertyGet, {}, &result) || !result.ToInteger(&value)) {
        return false;
    }
    *out = value;
    return true;
}

// Windows-1252 text of UTF-8, each character without a Windows-1252 form written "?", as the
// system's own conversion does.
std::string ToProgramText(const std::string& utf8) {
    std::string out;
    // The whole text is tried first; only when that conversion fails is it redone one UTF-8
    // sequence at a time.
    if (platform::Utf8ToWindows1252(utf8, &out)) {
        return out;
    }
    out.clear();
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The sequence length comes from the lead byte: below 0x80 is 1, 0xC0 and up is 2, 0xE0
        // and up is 3, 0xF0 and up is 4. A stray continuation byte (0x80 to 0xBF) counts as 1; for
        // example, lead 0xE2 gives 3.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        // A sequence cut short by the end of the text is taken one byte at a time, so substr never
        // runs past the end.
        if (at + length > utf8.size()) {
            length = 1;
        }
        std::string one;
        // A sequence that fails to convert, or gives other than exactly one byte, becomes a single
        // '?', so a 4-byte sequence with no Windows-1252 form yields one '?', not four.
        if (platform::Utf8ToWindows1252(std::string_view(utf8).substr(at, length), &one) &&
            one.size() == 1) {
            out += one;
        } else {
            out += '?';
        }
        at += length;
    }
    return out;
}

// A text property; an empty value reads as an empty text.
bool GetText(const AutomationRef& object, DispatchId id, std::string* out) {
    Variant result;
    if (!Call(object, id, DispatchKind::PropertyGet, {}, &result)) {
        return false;
    }
    // An empty variant is a success with empty text; only a non-empty value that is not text
    // fails.
    if (result.IsEmpty()) {
        out->clear();
        return true;
    }
    const std::string* text = result.TextValue();
    if (text == nullptr) {
        return false;
    }
    *out = ToProgramText(*text);
    return true;
}

bool PutText(const AutomationRef& object, DispatchId id, const std::string& programText) {
    // Program text is turned back into UTF-8 before crossing the seam; no result is wanted, hence
    // nullptr.
    return Call(object, id, DispatchKind::PropertyPut,
                {Variant::Text(platform::Windows1252ToUtf8(programText))}, nullptr);
}

std::string FirstLast(const OutlookContact& contact) {
    // ChangeContact writes this as the name, and ReadListMember matches member names against it,
    // so both depend on the same form. With an empty first name the result starts with a blank.
    return contact.firstName + " " + contact.lastName;
}

// A list member's display name up to its first "(", without trailing blanks.
std::string MemberName(std::string name) {
    // For example, "A B (x) " becomes "A B". A name without "(" is only trimmed at its end.
    const std::size_t open = name.find('(');
    if (open != std::string::npos) {
        name.erase(open);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.pop_back();
    }
    return name;
}

}  // namespace

OutlookContacts::OutlookContacts(AutomationHost* host) : host_(host) {
    // A null host short-circuits before the lambda runs, and a host that throws counts as
    // unavailable.
    available_ =
        host_ != nullptr && Guarded(false, [this] { return host_->IsRegistered(kApplicationId); });
}

OutlookContacts::~OutlookContacts() {
    Close();
}

bool OutlookContacts::Open() {
    if (!available_) {
        return false;
    }
    // Holding the folder means an earlier Open completed, so a second call does not start a second
    // session.
    if (IsOpen()) {
        return true;
    }
    const bool opened = Guarded(false, [this] { return OpenConnection(); });
    // A partial open, for example logged on but without a folder, is undone so that IsOpen stays
    // false and the next operation retries from the start.
    if (!opened) {
        Close();
    }
    return opened;
}

bool OutlookContacts::OpenConnection() {
    AutomationRef started = host_->CreateObject(kApplicationId);
    if (started == nullptr) {
        return false;
    }
    std::string version;
    if (!GetText(started, kVersion, &version) || version.empty()) {
        return false;
    }
    // From here on the application object is the one that the started object creates through its
    // CreateObject method, not the started object itself.
    application_ =
        CallObject(started, kCreateObject, DispatchKind::Method, {Variant::Text(kApplicationId)});
    if (application_ == nullptr) {
        return false;
    }
    namespace_ = CallObject(application_, kGetNamespace, DispatchKind::Method,
                            {Variant::Text(kNamespaceType)});
    if (namespace_ == nullptr) {
        return false;
    }
    // No profile, no password, no logon dialog, a new session.
    if (!Call(namespace_, kLogon, DispatchKind::Method,
              {Variant::Text(""), Variant::Text(""), Variant::Int16(0), Variant::Int16(1)},
              nullptr)) {
        return false;
    }
    // This is set as soon as Logon succeeds and before the folder lookup, so Close still logs off
    // when the folder cannot be found.
    loggedOn_ = true;
    folder_ = CallObject(namespace_, kGetDefaultFolder, DispatchKind::Method,
                         {Variant::Int32(kFolderContacts)});
    return folder_ != nullptr;
}

void OutlookContacts::Close() {
    if (loggedOn_) {
        // Cleared before Logoff, so a Logoff that throws, or a second Close, does not log off
        // again; Close runs from the destructor and from a failed Open.
        loggedOn_ = false;
        Guarded(false,
                [this] { return Call(namespace_, kLogoff, DispatchKind::Method, {}, nullptr); });
    }
    // Releasing folder_ is what makes IsOpen false.
    folder_.reset();
    namespace_.reset();
    application_.reset();
}

AutomationRef OutlookContacts::Items() {
    return CallObject(folder_, kItems, DispatchKind::PropertyGet);
}

int OutlookContacts::CountItems() {
    int count = 0;
    // A negative count also counts as failure, so callers see -1 only on failure.
    if (!GetInteger(Items(), kCount, &count) || count < 0) {
        return -1;
    }
    return count;
}

// The item at `position` when it exists and is of `wantedClass`; null otherwise.
AutomationRef OutlookContacts::Item(int position, int wantedClass) {
    AutomationRef items = Items();
    int count = 0;
    // The position is checked against the live count, since the folder may have changed since the
    // caller's Count; positions run from 1 to count.
    if (position < 1 || !GetInteger(items, kCount, &count) || position > count) {
        return nullptr;
    }
    AutomationRef item = CallObject(items, kItem, DispatchKind::Method, {Variant::Int32(position)});
    int itemClass = 0;
    // A null item fails here through Call's null check. So does an item of another class, for
    // example a distribution list (69) asked for as a contact (40).
    if (!GetInteger(item, kClass, &itemClass) || itemClass != wantedClass) {
        return nullptr;
    }
    return item;
}

int OutlookContacts::Count() {
    if (!Open()) {
        return -1;
    }
    return Guarded(-1, [this] { return CountItems(); });
}

bool OutlookContacts::ReadContact(int position, OutlookContact* contact) {
    if (!Open()) {
        return false;
    }
    return Guarded(false, [&] {
        AutomationRef item = Item(position, kClassContact);
        OutlookContact read;
        // The mobile number is read first and must be non-empty, so a contact without one is
        // reported as unreadable. `contact` is assigned only after all six reads succeed, so a
        // failed read leaves it unchanged.
        if (!GetText(item, kMobileTelephoneNumber, &read.mobileNumber) ||
            read.mobileNumber.empty() || !GetText(item, kLastName, &read.lastName) ||
            !GetText(item, kFirstName, &read.firstName) ||
            !GetText(item, kEmail1Address, &read.email) ||
            !GetText(item, kBusinessFaxNumber, &read.faxNumber) ||
            !GetText(item, kCompanyName, &read.companyName)) {
            return false;
        }
        *contact = std::move(read);
        return true;
    });
}

bool OutlookContacts::ChangeContact(int position, const OutlookContact& contact) {
    if (!Open()) {
        return false;
    }
    return Guarded(false, [&] {
        AutomationRef item = Item(position, kClassContact);
        const std::string fullName = FirstLast(contact);
        // For example, first "A", last "B" and e-mail "x" give the full name "A B" and the display
        // name "A B (x)".
        const std::string displayName = fullName + " (" + contact.email + ")";
        // The chain stops at the first failing put, so a failure can leave earlier fields changed
        // but unsaved; Save runs only after every put succeeded.
        return item != nullptr && PutText(item, kFullName, fullName) &&
               PutText(item, kFileAs, fullName) && PutText(item, kLastName, contact.lastName) &&
               PutText(item, kFirstName, contact.firstName) &&
               PutText(item, kMobileTelephoneNumber, contact.mobileNumber) &&
               PutText(item, kEmail1Address, contact.email) &&
               PutText(item, kEmail1DisplayName, displayName) &&
               PutText(item, kBusinessFaxNumber, contact.faxNumber) &&
               PutText(item, kCompanyName, contact.companyName) &&
               Call(item, kSave, DispatchKind::Method, {}, nullptr);
    });
}

bool OutlookContacts::DeleteContact(int position) {
    if (!Open()) {
        return false;
    }
    return Guarded(false, [&] {
        AutomationRef item = Item(position, kClassContact);
        // The class check in Item keeps this from deleting a distribution list.
        return item != nullptr && Call(item, kDelete, DispatchKind::Method, {}, nullptr);
    });
}

bool OutlookContacts::ReadList(int position, std::string* name, int* memberCount) {
    if (!Open()) {
        return false;
    }
    return Guarded(false, [&] {
        AutomationRef item = Item(position, kClassDistributionList);
        std::string subject;
        int count = 0;
        // The list's Subject serves as its name.
        if (!GetText(item, kSubject, &subject) || !GetInteger(item, kMemberCount, &count)) {
            return false;
        }
        *name = std::move(subject);
        *memberCount = count;
        return true;
    });
}

int OutlookContacts::FindList(const std::string& name) {
    // Count opens the connection; on failure it is -1 and the loop does not run, so failure and
    // not-found both give 0.
    const int count = Count();
    for (int i = 1; i <= count; ++i) {
        std::string listName;
        int members = 0;
        // Items that are not distribution lists fail ReadList and are passed over.
        if (ReadList(i, &listName, &members) &&
            data::EqualsIgnoringCase1252(listName.c_str(), name.c_str())) {
            return i;
        }
    }
    return 0;
}

bool OutlookContacts::ReadListMember(int list, int member, OutlookContact* contact) {
    if (!Open()) {
        return false;
    }
    std::string wanted;
    // Only the member's display name is read inside this guard. The contacts are then searched
    // through public calls, each of which opens and guards itself.
    const bool named = Guarded(false, [&] {
        AutomationRef item = Item(list, kClassDistributionList);
        int count = 0;
        // `member` is checked against MemberCount (1-based) before GetMember is called.
        if (!GetInteger(item, kMemberCount, &count) || member < 1 || member > count) {
            return false;
        }
        AutomationRef recipient =
            CallObject(item, kGetMember, DispatchKind::Method, {Variant::Int32(member)});
        int recipientClass = 0;
        std::string displayName;
        // Only a member whose class is recipient (4) is accepted.
        if (!GetInteger(recipient, kClass, &recipientClass) || recipientClass != kClassRecipient ||
            !GetText(recipient, kName, &displayName)) {
            return false;
        }
        wanted = MemberName(std::move(displayName));
        return true;
    });
    if (!named) {
        return false;
    }
    // This is a linear scan in folder order, and the first contact whose "first last" equals the
    // member name without regard to case wins. Contacts without a mobile number fail ReadContact
    // and never match.
    const int count = Count();
    for (int j = 1; j <= count; ++j) {
        OutlookContact candidate;
        if (ReadContact(j, &candidate) &&
            data::EqualsIgnoringCase1252(FirstLast(candidate).c_str(), wanted.c_str())) {
            *contact = std::move(candidate);
            return true;
        }
    }
    return false;
}

int OutlookContacts::NextListMember(int list, int previous) {
    std::string name;
    int count = 0;
    // `previous` 0 starts at member 1; a negative `previous`, or a position that is not a list,
    // gives 0.
    if (previous < 0 || !ReadList(list, &name, &count)) {
        return 0;
    }
    // Each candidate runs a full ReadListMember, which scans the whole folder, and the first
    // member that resolves to a contact is returned.
    for (int member = previous + 1; member <= count; ++member) {
        OutlookContact contact;
        if (ReadListMember(list, member, &contact)) {
            return member;
        }
    }
    return 0;
}

}  // namespace ondapost::contacts
