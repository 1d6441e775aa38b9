// The user-interface language: a Windows primary language id (12 French, 9 English, others
// read as English for texts), its two-letter code, and the language module (a Qt translation
// catalog "Language_<code>.qm") that the texts come from. French is built in.
//
// The language lives for the whole run (one per process), as the texts of every part of the
// program follow it.
#pragma once

#include <QString>

class QTranslator;

namespace ondapost::app {

inline constexpr int kLanguageFrench = 12;
inline constexpr int kLanguageEnglish = 9;

// The folder the language modules are loaded from; the current directory by default.
void SetLanguageModuleFolder(const QString& folder);
// "Language_FR.qm" or "Language_EN.qm" for a language id.
QString LanguageModuleName(int languageId);

// At start: the registry's "Language" value, or the system's language when it is missing or
// 0, keeping the low 10 bits; loads its module when it exists (French built in otherwise).
// Returns the language id.
int StartupLanguage();

// Switches to another language: the same id changes nothing (no registry write either) and
// returns true; a missing module returns false and changes nothing. Otherwise the new module
// replaces the old one and the id is written to the registry; returns whether that worked.
bool SwitchLanguage(int languageId);

int CurrentLanguage();
// "FR" for French, "EN" for every other id.
const char* CurrentCode();
// The code of any language id.
const char* LanguageCode(int languageId);

// The system's user-interface language as a primary language id (from the locale).
int SystemLanguage();

// The loaded language module; null while the built-in French texts are used.
const QTranslator* CurrentLanguageModule();

// Tests only: back to French without a module.
void ResetLanguageForTesting();

}  // namespace ondapost::app
