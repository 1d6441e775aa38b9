// The system's interface language from the locale environment (LC_ALL, LC_MESSAGES, LANG),
// as a Windows primary language id; 9 (English) when none is set or it is not known.
#pragma once

namespace ondapost::app {

int SystemLanguageFromLocale();

}  // namespace ondapost::app
