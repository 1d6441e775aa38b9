// The user's interface language, as a Windows primary language identifier (9 English,
// 12 French, 7 German...), read from the locale environment the way gettext chooses the
// language of messages.
#pragma once

#include <string_view>

namespace ondapost::platform {

inline constexpr int kEnglishLanguageId = 9;

// The locale variables that decide the language of messages; a null pointer is an unset one.
struct LocaleEnvironment {
    const char* lc_all = nullptr;
    const char* lc_messages = nullptr;
    const char* lang = nullptr;
    const char* language = nullptr;  // GNU list of preferences, "fr_FR:en"
};

// The primary language id of a locale or language name ("fr_FR.UTF-8@euro", "de", "pt-BR");
// 0 when the language is not one we know.
int LanguageIdOfLocale(std::string_view locale);

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale. With
// no locale, or the "C" or "POSIX" one, the answer is English and LANGUAGE is not looked at
// (gettext ignores it then too). Otherwise the first entry of LANGUAGE whose language we know
// wins, then the locale's own language; a language we do not know reads as English.
int LanguageIdOfEnvironment(const LocaleEnvironment& environment);

// The same from the process environment.
int SystemLanguageId();

}  // namespace ondapost::platform
