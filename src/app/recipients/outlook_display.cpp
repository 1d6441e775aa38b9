#include "app/recipients/outlook_display.h"

#include "contacts/outlook_contacts.h"

namespace ondapost::app {

bool OutlookReachable(const Program& program) {
    return contacts::OutlookContacts(program.Automation()).IsAvailable();
}

bool OutlookShown(Program& program) {
    return program.Config().showOutlook != 0 && OutlookReachable(program);
}

bool SetOutlookShown(Program& program, bool shown) {
    program.Config().showOutlook = shown ? 1 : 0;
    const bool saved = program.SaveConfig();
    program.Notices().NotifyOutlookDisplayChanged();
    return saved;
}

}  // namespace ondapost::app
