// "Afficher les données MS Outlook": the configuration's flag, shown on the directory page
// and the settings page, and whether MS Outlook can be reached at all.
#pragma once

#include "app/program_files.h"

namespace ondapost::app {

// Whether MS Outlook is installed where the program runs (the check boxes are enabled so).
bool OutlookReachable(const ProgramFiles& files);
// Whether the lists show MS Outlook data: the flag is set and MS Outlook is reachable.
bool OutlookShown(ProgramFiles& files);
// Stores the flag, saves the configuration and tells every view; false when the save failed
// (the flag is kept for this run all the same).
bool SetOutlookShown(ProgramFiles& files, bool shown);

}  // namespace ondapost::app
