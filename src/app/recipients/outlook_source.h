// MS Outlook as the send run sees it: its distribution lists and the contacts that have a
// mobile number. OutlookContactsSource reads them through OutlookContacts; wherever no
// automation server exists, Outlook is unavailable and adds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondapost::app {

// One contact (or distribution-list member matched to a contact), texts in Windows-1252.
struct OutlookPerson {
    std::string lastName;
    std::string firstName;
    std::string mobileNumber;  // as Outlook holds it; the send run normalises it
};

enum class OutlookRead {
    Ok,
    NotFound,  // no distribution list of that name
    Failed,    // the count of items could not be read
};

class OutlookSource {
  public:
    virtual ~OutlookSource() = default;
    // Whether Outlook's data may be used at all (installed, and shown on the directory page).
    virtual bool Available() = 0;
    // The distribution lists' names, in index order.
    virtual OutlookRead ListNames(std::vector<std::string>* names) = 0;
    // Every contact that has a mobile number, in folder order.
    virtual OutlookRead Contacts(std::vector<OutlookPerson>* contacts) = 0;
    // The members of the list `name` (compared without regard to case) that match a contact
    // with a mobile number, in member order.
    virtual OutlookRead ListMembers(std::string_view name, std::vector<OutlookPerson>* members) = 0;
};

// No Outlook: nothing to list, nothing found.
class NoOutlook : public OutlookSource {
  public:
    bool Available() override { return false; }
    OutlookRead ListNames(std::vector<std::string>* names) override {
        names->clear();
        return OutlookRead::Ok;
    }
    OutlookRead Contacts(std::vector<OutlookPerson>* contacts) override {
        contacts->clear();
        return OutlookRead::Ok;
    }
    OutlookRead ListMembers(std::string_view, std::vector<OutlookPerson>* members) override {
        members->clear();
        return OutlookRead::NotFound;
    }
};

}  // namespace ondapost::app
