/*
 * Joins the configuration's Outlook flag with a check that Outlook answers.
 */
#include "app/recipients/outlook_display.h"

#include "contacts/outlook_contacts.h"

namespace ondapost::app {

bool OutlookReachable(const ProgramFiles& files) {
    return contacts::OutlookContacts(files.Automation()).IsAvailable();
}

bool OutlookShown(ProgramFiles& files) {
    // The flag is tested first, so Outlook is only probed when the flag is set.
    return files.Config().showOutlook != 0 && OutlookReachable(files);
}

bool SetOutlookShown(ProgramFiles& files, bool shown) {
    files.Config().showOutlook = shown ? 1 : 0;
    const bool saved = files.SaveConfig();
    // Views are told even when the save failed.
    files.Notices().NotifyOutlookDisplayChanged();
    return saved;
}

}  // namespace ondapost::app
