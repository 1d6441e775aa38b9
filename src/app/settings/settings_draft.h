// What a person has changed on the settings page and not saved yet, kept while the main window
// makes its pages again (a language switch makes them again from the new language's texts).
#pragma once

#include <QString>
#include <map>
#include <optional>

#include "app/settings/provider_form.h"
#include "app/settings/settings_form.h"

namespace ondapost::app {

struct SettingsDraft {
    std::map<SettingsField, QString> fields;  // every text field, as typed
    int countryIndex = -1;
    QString modemName;
    int transport = 1;
    bool proxyMode = false;
    bool mobileUnlocked = false;
    std::optional<ProviderValues> provider;  // only when its part was changed
    // What the page counts as changed, so that "Enregistrer" stores the same edits.
    bool accountChanged = false;
    bool signatureChanged = false;
    bool transportChanged = false;
};

}  // namespace ondapost::app
