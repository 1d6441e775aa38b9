// OutlookContacts: the contacts and distribution lists of the user's default MS Outlook
// contacts folder, reached through automation (the "Outlook.Application" object).
//
// One object serves one operation of its caller: it is made, used and destroyed, logging off
// on destruction. Items are addressed by their 1-based position in the folder's Items
// collection at the time of each call. Every operation opens the connection first when
// needed; every automation failure, thrown or reported, becomes the operation's failure value.
// Texts given and returned are Windows-1252, the program's own text (a character Windows-1252
// cannot hold comes back as "?").
#pragma once

#include <string>

#include "contacts/automation.h"

namespace ondapost::contacts {

// The six fields of a contact the program uses.
struct OutlookContact {
    std::string lastName;
    std::string firstName;
    std::string mobileNumber;
    std::string email;
    std::string faxNumber;  // business fax number
    std::string companyName;
};

class OutlookContacts {
  public:
    // `host` (may be null: unavailable) is asked once whether MS Outlook is registered;
    // nothing is started.
    explicit OutlookContacts(AutomationHost* host);
    ~OutlookContacts();
    OutlookContacts(const OutlookContacts&) = delete;
    OutlookContacts& operator=(const OutlookContacts&) = delete;

    bool IsAvailable() const { return available_; }
    // Starts MS Outlook, logs on and finds the contacts folder; true when connected.
    bool Open();
    // Logs off when logged on and lets go of the objects.
    void Close();
    bool IsOpen() const { return folder_ != nullptr; }

    // The number of items in the contacts folder; -1 on failure.
    int Count();
    // True only for a contact with a mobile number; `contact` then holds its fields.
    bool ReadContact(int position, OutlookContact* contact);
    // Writes the fields into the contact (full name and "file as" become "first last", the
    // e-mail display name "first last (e-mail)") and saves it; true when saved.
    bool ChangeContact(int position, const OutlookContact& contact);
    // True when the item is a contact and was deleted.
    bool DeleteContact(int position);
    // True only for a distribution list; its name and member count.
    bool ReadList(int position, std::string* name, int* memberCount);
    // The position of the first distribution list of that name, without regard to case; 0.
    int FindList(const std::string& name);
    // True when member `member` (1-based) of the list names a contact that has a mobile
    // number: its display name up to the first "(", trailing blanks removed, equals the
    // contact's "first last" without regard to case.
    bool ReadListMember(int list, int member, OutlookContact* contact);
    // The first member number after `previous` (0 to start) that ReadListMember accepts; 0.
    int NextListMember(int list, int previous);

  private:
    bool OpenConnection();
    AutomationRef Items();
    AutomationRef Item(int position, int wantedClass);
    int CountItems();

    AutomationHost* host_;
    bool available_ = false;
    bool loggedOn_ = false;
    AutomationRef application_;
    AutomationRef namespace_;
    AutomationRef folder_;
};

}  // namespace ondapost::contacts
