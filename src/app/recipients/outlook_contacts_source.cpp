/*
 * Reads MS Outlook's contacts folder through OutlookContacts for the send run, each method making
 * its own folder object from the program's automation server. A negative item count means Failed.
 * Otherwise items are walked by position from 1 up to that count, and an item that does not read
 * as the wanted kind is skipped without error. ListMembers finds the list by name and then reads
 * its members one by one, each turned into an OutlookPerson.
 */
#include "app/recipients/outlook_contacts_source.h"

#include "app/program_files.h"
#include "app/recipients/outlook_display.h"
#include "contacts/outlook_contacts.h"

namespace ondapost::app {
namespace {

OutlookPerson PersonOf(const contacts::OutlookContact& contact) {
    return {contact.lastName, contact.firstName, contact.mobileNumber};
}

}  // namespace

bool OutlookContactsSource::Available() {
    return OutlookShown(files_);
}

OutlookRead OutlookContactsSource::ListNames(std::vector<std::string>* names) {
    // The output is cleared first, so a Failed result leaves it empty.
    names->clear();
    contacts::OutlookContacts folder(files_.Automation());
    const int count = folder.Count();
    if (count < 0)
        return OutlookRead::Failed;
    // Positions run from 1 to count inclusive; an item that ReadList refuses adds no name, and the
    // member count is not used.
    for (int position = 1; position <= count; ++position) {
        std::string name;
        int members = 0;
        if (folder.ReadList(position, &name, &members))
            names->push_back(std::move(name));
    }
    return OutlookRead::Ok;
}

OutlookRead OutlookContactsSource::Contacts(std::vector<OutlookPerson>* contacts) {
    contacts->clear();
    contacts::OutlookContacts folder(files_.Automation());
    const int count = folder.Count();
    if (count < 0)
        return OutlookRead::Failed;
    for (int position = 1; position <= count; ++position) {
        contacts::OutlookContact contact;
        if (folder.ReadContact(position, &contact))
            contacts->push_back(PersonOf(contact));
    }
    return OutlookRead::Ok;
}

OutlookRead OutlookContactsSource::ListMembers(std::string_view name,
                                               std::vector<OutlookPerson>* members) {
    members->clear();
    contacts::OutlookContacts folder(files_.Automation());
    // Counted first so that a folder that cannot be read is told apart from a missing list.
    if (folder.Count() < 0)
        return OutlookRead::Failed;
    const int list = folder.FindList(std::string(name));
    std::string listName;
    int memberCount = 0;
    // FindList gives 0 for no list; a list that is found but cannot be read is also NotFound, not
    // Failed.
    if (list == 0 || !folder.ReadList(list, &listName, &memberCount))
        return OutlookRead::NotFound;
    // Members that name no contact with a mobile number are skipped.
    for (int member = 1; member <= memberCount; ++member) {
        contacts::OutlookContact contact;
        if (folder.ReadListMember(list, member, &contact))
            members->push_back(PersonOf(contact));
    }
    return OutlookRead::Ok;
}

}  // namespace ondapost::app
