/*
 * Maps the locale environment to a Windows primary language identifier by finding the two-letter
 * language part of a locale name in a fixed table. LanguageIdOfEnvironment takes the locale from
 * LC_ALL, LC_MESSAGES and LANG, in that order. It answers English for C or POSIX, and otherwise
 * tries each LANGUAGE entry before the locale itself. SystemLanguageId only fills the environment
 * from getenv.
 */
#include "platform/system_language.h"

#include <cstdlib>
#include <utility>

namespace ondapost::platform {
namespace {

// ISO 639 codes and their Windows primary language identifiers (LANG_* values).
constexpr std::pair<std::string_view, int> kLanguages[] = {
    {"af", 0x36}, {"ar", 0x01}, {"az", 0x2c}, {"be", 0x23}, {"bg", 0x02}, {"bn", 0x45},
    {"bs", 0x1a}, {"ca", 0x03}, {"cs", 0x05}, {"cy", 0x52}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0a}, {"et", 0x25}, {"eu", 0x2d}, {"fa", 0x29},
    {"fi", 0x0b}, {"fo", 0x38}, {"fr", 0x0c}, {"ga", 0x3c}, {"gl", 0x56}, {"gu", 0x47},
    {"he", 0x0d}, {"hi", 0x39}, {"hr", 0x1a}, {"hu", 0x0e}, {"hy", 0x2b}, {"id", 0x21},
    {"is", 0x0f}, {"it", 0x10}, {"ja", 0x11}, {"ka", 0x37}, {"kk", 0x3f}, {"kn", 0x4b},
    {"ko", 0x12}, {"lb", 0x6e}, {"lt", 0x27}, {"lv", 0x26}, {"mk", 0x2f}, {"ml", 0x4c},
    {"mr", 0x4e}, {"ms", 0x3e}, {"mt", 0x3a}, {"nb", 0x14}, {"nl", 0x13}, {"nn", 0x14},
    {"no", 0x14}, {"pa", 0x46}, {"pl", 0x15}, {"pt", 0x16}, {"rm", 0x17}, {"ro", 0x18},
    {"ru", 0x19}, {"sk", 0x1b}, {"sl", 0x24}, {"sq", 0x1c}, {"sr", 0x1a}, {"sv", 0x1d},
    {"sw", 0x41}, {"ta", 0x49}, {"te", 0x4a}, {"th", 0x1e}, {"tr", 0x1f}, {"uk", 0x22},
    {"ur", 0x20}, {"uz", 0x43}, {"vi", 0x2a}, {"zh", 0x04},
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view NonEmpty(const char* value) {
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool IsNeutralLocale(std::string_view locale) {
    // Only the part before a codeset or modifier counts, so "C.UTF-8" is neutral too.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

}  // namespace

int LanguageIdOfLocale(std::string_view locale) {
    // The language is what comes before a territory, codeset or modifier: "pt-BR" gives "pt" and
    // "fr_FR.UTF-8@euro" gives "fr". A three-letter code such as "ast" gives 0.
    const std::string_view name = locale.substr(0, locale.find_first_of("_-.@"));
    if (name.size() != 2)
        return 0;
    // Compared in lower case, so "DE_de" finds "de".
    const char code[2] = {Lower(name[0]), Lower(name[1])};
    const std::string_view wanted(code, 2);
    for (const auto& [iso, id] : kLanguages) {
        if (iso == wanted)
            return id;
    }
    return 0;
}

int LanguageIdOfEnvironment(const LocaleEnvironment& environment) {
    std::string_view locale;
    // A variable that is set but empty is passed over like an unset one.
    for (const char* candidate : {environment.lc_all, environment.lc_messages, environment.lang}) {
        locale = NonEmpty(candidate);
        if (!locale.empty())
            break;
    }
    if (locale.empty() || IsNeutralLocale(locale))
        return kEnglishLanguageId;
    std::string_view preferences = NonEmpty(environment.language);
    // Entries are split at colons, and an empty or unknown entry is skipped. For example, "xx::fr"
    // tries "xx", then "", then "fr", and gives 12.
    while (!preferences.empty()) {
        const size_t cut = preferences.find(':');
        const int id = LanguageIdOfLocale(preferences.substr(0, cut));
        if (id != 0)
            return id;
        preferences.remove_prefix(cut == std::string_view::npos ? preferences.size() : cut + 1);
    }
    const int id = LanguageIdOfLocale(locale);
    // A locale whose language is not in the table, such as "xx_XX", falls back to English.
    return id != 0 ? id : kEnglishLanguageId;
}

int SystemLanguageId() {
    LocaleEnvironment environment;
    environment.lc_all = std::getenv("LC_ALL");
    environment.lc_messages = std::getenv("LC_MESSAGES");
    environment.lang = std::getenv("LANG");
    environment.language = std::getenv("LANGUAGE");
    return LanguageIdOfEnvironment(environment);
}

}  // namespace ondapost::platform
