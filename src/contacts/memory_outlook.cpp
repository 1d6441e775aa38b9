/*
 * Stands in for MS Outlook's automation objects in memory over a MemoryOutlook's items.
 * CreateObject gives an ApplicationObject, and from it GetNamespace, GetDefaultFolder for
 * contacts, Items and Item(n) lead down to ItemObject, whose members read and write a MemoryItem,
 * and to RecipientObject for list members. Every object holds a reference to the same
 * MemoryOutlook, which must outlive them, and each call first asks Allows, letting a test make any
 * member report failure or throw. Deleting an item erases it from the shared vector, shifting the
 * positions that later calls use.
 */
#include "contacts/memory_outlook.h"

#include <stdexcept>

#include "contacts/outlook_members.h"

namespace ondapost::contacts {
namespace {

using namespace members;

// The base of every in-memory object: the failure switch, then the object's own members.
class MemoryObject : public AutomationObject {
  public:
    explicit MemoryObject(MemoryOutlook& outlook) : outlook_(outlook) {}

    // Final so the failure check always runs before the member; the result is written only on
    // success, a null result pointer just drops the value, and an exception from Allows leaves
    // Invoke as it is.
    bool Invoke(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                Variant* result) final {
        if (!outlook_.Allows(id)) {
            return false;
        }
        Variant value;
        if (!Member(id, kind, arguments, &value)) {
            return false;
        }
        if (result != nullptr) {
            *result = std::move(value);
        }
        return true;
    }

  protected:
    virtual bool Member(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                        Variant* result) = 0;
    MemoryOutlook& outlook_;
};

// Fails when the argument is missing or holds no text; no other kind is converted.
bool TextArgument(std::span<const Variant> arguments, std::size_t index, std::string* out) {
    if (index >= arguments.size() || arguments[index].TextValue() == nullptr) {
        return false;
    }
    *out = *arguments[index].TextValue();
    return true;
}

// Fails when the argument is missing or ToInteger cannot convert it to 32 bits.
bool IntegerArgument(std::span<const Variant> arguments, std::size_t index, int* out) {
    std::int32_t value = 0;
    if (index >= arguments.size() || !arguments[index].ToInteger(&value)) {
        return false;
    }
    *out = value;
    return true;
}

class RecipientObject : public MemoryObject {
  public:
    RecipientObject(MemoryOutlook& outlook, std::string name)
        : MemoryObject(outlook), name_(std::move(name)) {}

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant>,
                Variant* result) override {
        // Recipients are read-only: only Class and Name can be read.
        if (kind != DispatchKind::PropertyGet) {
            return false;
        }
        if (id == kClass) {
            *result = Variant::Int32(kClassRecipient);
            return true;
        }
        if (id == kName) {
            *result = Variant::Text(name_);
            return true;
        }
        return false;
    }

  private:
    std::string name_;
};

// An item, found again by its position at each call (as Outlook's objects stay bound to
// their item, a deleted one answers nothing more).
class ItemObject : public MemoryObject {
  public:
    ItemObject(MemoryOutlook& outlook, std::size_t index) : MemoryObject(outlook), index_(index) {}

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                Variant* result) override {
        // Only a position is kept, so this reads whatever item sits there now: after its own
        // Delete it answers nothing, but after an earlier item is deleted through another object
        // it sees the item that followed.
        if (deleted_ || index_ >= outlook_.items.size()) {
            return false;
        }
        MemoryItem& item = outlook_.items[index_];
        // Class answers for every item, so callers can tell contacts, lists and other items apart;
        // items of any other class support nothing else.
        if (id == kClass && kind == DispatchKind::PropertyGet) {
            *result = Variant::Int32(item.itemClass);
            return true;
        }
        if (item.itemClass == kClassContact) {
            return ContactMember(item, id, kind, arguments, result);
        }
        if (item.itemClass == kClassDistributionList) {
            return ListMember(item, id, kind, arguments, result);
        }
        return false;
    }

  private:
    std::string* ContactText(MemoryItem& item, DispatchId id, DispatchKind kind) {
        // FullName, FileAs and Email1DisplayName can only be written here: a get yields null and
        // the call fails, while the other fields can be both read and written.
        const bool put = kind == DispatchKind::PropertyPut;
        switch (id) {
            case kLastName:
                return &item.lastName;
            case kFirstName:
                return &item.firstName;
            case kFullName:
                return put ? &item.fullName : nullptr;
            case kFileAs:
                return put ? &item.fileAs : nullptr;
            case kMobileTelephoneNumber:
                return &item.mobileNumber;
            case kEmail1Address:
                return &item.email;
            case kEmail1DisplayName:
                return put ? &item.emailDisplayName : nullptr;
            case kBusinessFaxNumber:
                return &item.faxNumber;
            case kCompanyName:
                return &item.companyName;
            default:
                return nullptr;
        }
    }

    bool ContactMember(MemoryItem& item, DispatchId id, DispatchKind kind,
                       std::span<const Variant> arguments, Variant* result) {
        if (kind == DispatchKind::Method) {
            if (id == kSave) {
                // Save only counts calls, since puts already changed the item; tests read saves to
                // check that saving happened.
                ++item.saves;
                return true;
            }
            if (id == kDelete) {
                // Erases the item at once, moving every later item down one position.
                outlook_.items.erase(outlook_.items.begin() + static_cast<std::ptrdiff_t>(index_));
                deleted_ = true;
                return true;
            }
            return false;
        }
        std::string* field = ContactText(item, id, kind);
        if (field == nullptr) {
            return false;
        }
        if (kind == DispatchKind::PropertyGet) {
            *result = Variant::Text(*field);
            return true;
        }
        // A put needs exactly one text argument; a wrong count or kind fails and leaves the field
        // unchanged.
        return arguments.size() == 1 && TextArgument(arguments, 0, field);
    }

    bool ListMember(MemoryItem& item, DispatchId id, DispatchKind kind,
                    std::span<const Variant> arguments, Variant* result) {
        if (kind == DispatchKind::PropertyGet && id == kSubject) {
            *result = Variant::Text(item.subject);
            return true;
        }
        if (kind == DispatchKind::PropertyGet && id == kMemberCount) {
            *result = Variant::Int32(static_cast<std::int32_t>(item.members.size()));
            return true;
        }
        int member = 0;
        // GetMember is 1-based: with 3 members, 1 to 3 succeed and 0 or 4 fail.
        if (kind == DispatchKind::Method && id == kGetMember &&
            IntegerArgument(arguments, 0, &member) && member >= 1 &&
            static_cast<std::size_t>(member) <= item.members.size()) {
            *result = Variant::Object(std::make_shared<RecipientObject>(
                outlook_, item.members[static_cast<std::size_t>(member - 1)]));
            return true;
        }
        return false;
    }

    std::size_t index_;
    bool deleted_ = false;
};

class ItemsObject : public MemoryObject {
  public:
    using MemoryObject::MemoryObject;

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                Variant* result) override {
        // Count reads the folder size at each call, so it follows deletions.
        if (id == kCount && kind == DispatchKind::PropertyGet) {
            *result = Variant::Int32(static_cast<std::int32_t>(outlook_.items.size()));
            return true;
        }
        int position = 0;
        // Item is a 1-based method call: position 1 gives items[0], and 0 or positions past the
        // end fail.
        if (id == kItem && kind == DispatchKind::Method &&
            IntegerArgument(arguments, 0, &position) && position >= 1 &&
            static_cast<std::size_t>(position) <= outlook_.items.size()) {
            *result = Variant::Object(
                std::make_shared<ItemObject>(outlook_, static_cast<std::size_t>(position - 1)));
            return true;
        }
        return false;
    }
};

class FolderObject : public MemoryObject {
  public:
    using MemoryObject::MemoryObject;

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant>,
                Variant* result) override {
        if (id != kItems || kind != DispatchKind::PropertyGet) {
            return false;
        }
        *result = Variant::Object(std::make_shared<ItemsObject>(outlook_));
        return true;
    }
};

class NamespaceObject : public MemoryObject {
  public:
    using MemoryObject::MemoryObject;

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                Variant* result) override {
        if (kind != DispatchKind::Method) {
            return false;
        }
        // Logon needs exactly four arguments; their values are recorded for tests but not checked.
        if (id == kLogon && arguments.size() == 4) {
            ++outlook_.logons;
            outlook_.logonArguments.assign(arguments.begin(), arguments.end());
            return true;
        }
        if (id == kLogoff) {
            ++outlook_.logoffs;
            return true;
        }
        int folder = 0;
        // Only the contacts folder is served; any other folder number fails.
        if (id == kGetDefaultFolder && IntegerArgument(arguments, 0, &folder) &&
            folder == kFolderContacts) {
            *result = Variant::Object(std::make_shared<FolderObject>(outlook_));
            return true;
        }
        return false;
    }
};

class ApplicationObject : public MemoryObject {
  public:
    using MemoryObject::MemoryObject;

  protected:
    bool Member(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                Variant* result) override {
        std::string text;
        if (id == kVersion && kind == DispatchKind::PropertyGet) {
            *result = Variant::Text(outlook_.version);
            return true;
        }
        // Answers only for the application id, giving a new application object over the same
        // MemoryOutlook.
        if (id == kCreateObject && kind == DispatchKind::Method &&
            TextArgument(arguments, 0, &text) && text == kApplicationId) {
            *result = Variant::Object(std::make_shared<ApplicationObject>(outlook_));
            return true;
        }
        if (id == kGetNamespace && kind == DispatchKind::Method &&
            TextArgument(arguments, 0, &text) && text == kNamespaceType) {
            *result = Variant::Object(std::make_shared<NamespaceObject>(outlook_));
            return true;
        }
        return false;
    }
};

}  // namespace

MemoryItem MemoryItem::Contact(std::string lastName, std::string firstName,
                               std::string mobileNumber, std::string email, std::string faxNumber,
                               std::string companyName) {
    // Leaves fullName, fileAs and emailDisplayName empty and saves at zero.
    MemoryItem item;
    item.itemClass = kClassContact;
    item.lastName = std::move(lastName);
    item.firstName = std::move(firstName);
    item.mobileNumber = std::move(mobileNumber);
    item.email = std::move(email);
    item.faxNumber = std::move(faxNumber);
    item.companyName = std::move(companyName);
    return item;
}

MemoryItem MemoryItem::List(std::string subject, std::vector<std::string> members) {
    MemoryItem item;
    item.itemClass = kClassDistributionList;
    item.subject = std::move(subject);
    item.members = std::move(members);
    return item;
}

MemoryItem MemoryItem::Other(int itemClass) {
    MemoryItem item;
    item.itemClass = itemClass;
    return item;
}

bool MemoryOutlook::IsRegistered(std::string_view programId) {
    return registered && programId == kApplicationId;
}

AutomationRef MemoryOutlook::CreateObject(std::string_view programId) {
    // Not registered, not startable or a different id all give a null reference rather than an
    // exception.
    if (!registered || !startable || programId != kApplicationId) {
        return nullptr;
    }
    return std::make_shared<ApplicationObject>(*this);
}

bool MemoryOutlook::Allows(DispatchId id) const {
    // Members never told to fail are allowed, whatever the call kind; Report makes the call return
    // false, and Throw raises std::runtime_error through Invoke.
    const auto found = failing_.find(id);
    if (found == failing_.end()) {
        return true;
    }
    if (found->second == MemoryFailure::Throw) {
        throw std::runtime_error("automation exception");
    }
    return false;
}

}  // namespace ondapost::contacts
