// The SMPP provider account's part of the settings page: shows the stored account, checks the
// typed one and stores it in its own file, with which kind of account sends.
#pragma once

#include "app/person.h"
#include "app/program_files.h"
#include "app/settings/provider_form.h"
#include "data/userdata/provider_account.h"

namespace ondapost::app {

// The page's values of stored settings.
ProviderValues ValuesOf(const data::ProviderSettings& settings);

// The typed values as settings; false with the first fault and its field when one is refused.
bool ReadProviderValues(const ProviderValues& values, data::ProviderSettings* settings,
                        data::ProviderFault* fault, ProviderField* field);

class ProviderSettingsFlow {
  public:
    ProviderSettingsFlow(Person& person, ProgramFiles& files, ProviderForm& form);

    // Shows the settings in force and forgets the edits.
    void Restore();
    void OnEdited();
    bool changed() const { return changed_; }
    // The values the page shows, as typed.
    ProviderValues Typed() const { return form_.Provider(); }
    // Shows values typed on another page and not saved yet, as edits.
    void RestoreEdits(const ProviderValues& values);
    // Checks and stores the page's values. A refused value is said and gets the focus; an
    // account switched off keeps the stored account's values when the typed ones are refused.
    bool Save();

  private:
    Person& person_;
    ProgramFiles& files_;
    ProviderForm& form_;
    bool changed_ = false;
};

}  // namespace ondapost::app
