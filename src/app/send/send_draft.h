// What a person has typed on the send sheet, kept while the main window makes its pages again
// (a language switch makes them again from the new language's texts).
#pragma once

#include <QString>
#include <optional>

#include "app/settings/settings_draft.h"
#include "transport/gateway/send_options.h"

namespace ondapost::app {

// One send page: its recipient field, message, signature box and options.
struct SendPageDraft {
    QString recipient;      // the number, or the group page's field
    QString recipientName;  // the name shown beside a number picked from the directory
    QString message;
    bool withSignature = false;
    transport::SendOptions options;
};

struct SendSheetDraft {
    SendPageDraft single;
    SendPageDraft group;
    int tab = 0;  // the tab shown: 0 "Envoi unique", 1 "Envoi groupé"
};

// What the pages hand over to the pages made in their place.
struct PageDrafts {
    std::optional<SendSheetDraft> send;
    std::optional<SettingsDraft> settings;  // only when the settings page held edits
};

}  // namespace ondapost::app
