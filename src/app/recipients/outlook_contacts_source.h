// The send run's view of MS Outlook over OutlookContacts: the distribution lists of the
// default contacts folder, its contacts that have a mobile number, and the members of a list
// matched to those contacts. Outlook counts only while "Afficher les données MS Outlook" is
// set and MS Outlook is installed; otherwise it lists nothing and finds no list.
#pragma once

#include "app/recipients/outlook_source.h"

namespace ondapost::app {

class ProgramFiles;

class OutlookContactsSource : public OutlookSource {
  public:
    explicit OutlookContactsSource(ProgramFiles& files) : files_(files) {}

    bool Available() override;
    // Each read is one Outlook session of its own (logged on, read, logged off). A folder
    // whose items cannot be counted (MS Outlook does not start, refuses the logon, fails)
    // is Failed; the caller shows the access error.
    OutlookRead ListNames(std::vector<std::string>* names) override;
    OutlookRead Contacts(std::vector<OutlookPerson>* contacts) override;
    OutlookRead ListMembers(std::string_view name, std::vector<OutlookPerson>* members) override;

  private:
    ProgramFiles& files_;
};

}  // namespace ondapost::app
