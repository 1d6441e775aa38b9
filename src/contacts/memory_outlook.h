// An MS Outlook of our own, in memory: the automation host and objects that OutlookContacts
// drives, over a contacts folder of contacts, distribution lists and other items. It can be
// told that MS Outlook is not installed, that it cannot start, and that a member fails, either
// by reporting the failure or by throwing. Tests and demonstrations use it where no automation
// server exists.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "contacts/automation.h"

namespace ondapost::contacts {

// One item of the contacts folder. Texts are UTF-8.
struct MemoryItem {
    int itemClass = 40;  // 40 contact, 69 distribution list, anything else another item
    // Contact.
    std::string lastName;
    std::string firstName;
    std::string fullName;
    std::string fileAs;
    std::string mobileNumber;
    std::string email;
    std::string emailDisplayName;
    std::string faxNumber;
    std::string companyName;
    int saves = 0;
    // Distribution list: its name and its members' display names.
    std::string subject;
    std::vector<std::string> members;

    static MemoryItem Contact(std::string lastName, std::string firstName, std::string mobileNumber,
                              std::string email = {}, std::string faxNumber = {},
                              std::string companyName = {});
    static MemoryItem List(std::string subject, std::vector<std::string> members);
    static MemoryItem Other(int itemClass);
};

enum class MemoryFailure {
    Report,  // the call returns false
    Throw,   // the call throws
};

class MemoryOutlook : public AutomationHost {
  public:
    MemoryOutlook() = default;
    MemoryOutlook(const MemoryOutlook&) = delete;
    MemoryOutlook& operator=(const MemoryOutlook&) = delete;

    // AutomationHost
    bool IsRegistered(std::string_view programId) override;
    AutomationRef CreateObject(std::string_view programId) override;

    // Every later call of member `id`, on any object, fails as told.
    void FailMember(DispatchId id, MemoryFailure how = MemoryFailure::Report) {
        failing_[id] = how;
    }
    void Heal() { failing_.clear(); }
    // Throws or returns false when member `id` is told to fail.
    bool Allows(DispatchId id) const;

    bool registered = true;  // the registry key of MS Outlook is there
    bool startable = true;   // the application object can be created
    std::string version = "11.0.5510";
    std::vector<MemoryItem> items;  // the contacts folder, in Items order

    int logons = 0;
    int logoffs = 0;
    std::vector<Variant> logonArguments;  // of the last Logon

  private:
    std::map<DispatchId, MemoryFailure> failing_;
};

}  // namespace ondapost::contacts
