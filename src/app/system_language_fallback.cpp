/*
 * Reads the locale variables LC_ALL, LC_MESSAGES and LANG in that order. It maps the two-letter
 * language part of the first one set to a Windows primary language id from a fixed table, falling
 * back to 9.
 */
#include "app/system_language_fallback.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace ondapost::app {
namespace {

struct LocaleLanguage {
    const char* prefix;
    int id;
};

// Windows primary language ids of the locale's language part.
constexpr LocaleLanguage kLanguages[] = {
    {"fr", 12}, {"en", 9},  {"de", 7},  {"es", 10}, {"it", 16}, {"nl", 19}, {"pt", 22}, {"sv", 29},
    {"da", 6},  {"nb", 20}, {"nn", 20}, {"no", 20}, {"fi", 11}, {"pl", 21}, {"cs", 5},  {"el", 8},
    {"ru", 25}, {"tr", 31}, {"ja", 17}, {"zh", 4},  {"ko", 18}, {"ar", 1},  {"he", 13}, {"hu", 14},
};

}  // namespace

int SystemLanguageFromLocale() {
    // Only the first non-empty variable counts: an unknown language there returns 9 without trying
    // the next variable, so LC_ALL=xx with LANG=fr gives 9.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0')
            continue;
        for (const LocaleLanguage& language : kLanguages) {
            // strncmp stops at a shorter value, so value[2] is only read after two matching
            // letters; "fr" and "fr_FR.UTF-8" match "fr", while "fra" and "C" do not.
            if (std::strncmp(value, language.prefix, 2) == 0 &&
                (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@'))
                return language.id;
        }
        return 9;
    }
    return 9;
}

}  // namespace ondapost::app
