/*
 * Tests the mapping from POSIX locale names and locale variables to numeric primary-language ids.
 * LanguageIdOfLocale takes one locale string. Judging by the cases, only the language part before
 * "_", "-", "." or "@" counts, case-insensitively, and anything other than a known two-letter code
 * gives 0. LanguageIdOfEnvironment applies gettext precedence over a LocaleEnvironment of four
 * strings and falls back to English. SystemLanguageId does the same from the live process
 * environment.
 */
#include "platform/system_language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace ondapost::platform {
namespace {

TEST(SystemLanguageTest, LocaleNamesGiveTheirPrimaryLanguage) {
    const struct {
        const char* locale;
        // The expected id; 0 marks a name the mapping does not recognise.
        int id;
    } cases[] = {
        {"fr_FR.UTF-8", 12}, {"fr_BE@euro", 12},  {"FR", 12},    {"en_GB.UTF-8", 9}, {"en", 9},
        {"de_DE.UTF-8", 7},  {"de_CH", 7},        {"es_ES", 10}, {"it_IT", 16},      {"pt-BR", 22},
        {"nl_BE", 19},       {"ja_JP.eucJP", 17}, {"zh_CN", 4},  {"sv_SE", 29},      {"nb_NO", 20},
        {"nn_NO", 20},       {"xx_YY", 0},        {"", 0},       {"fra_FR", 0},      {"f", 0},
    };
    // "fr_BE@euro" and "pt-BR" show that modifiers and a hyphen separator are accepted; "fra_FR"
    // and "f" show that three-letter and one-letter codes are not.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageIdOfLocale(c.locale), c.id) << c.locale;
}

TEST(SystemLanguageTest, EnvironmentFollowsGettextPrecedence) {
    const struct {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* language;
        // The expected id; 9 is what a C or POSIX setting, or no usable setting at all, yields.
        int id;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 9},               // nothing set: C
        {"", "", "", "", 9},                                   // set but empty: C
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, 12},        // LANG alone
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, 7},   // LC_MESSAGES before LANG
        {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR", nullptr, 16},  // LC_ALL before both
        {"", "de_DE.UTF-8", "fr_FR", nullptr, 7},              // an empty LC_ALL is unset
        {nullptr, nullptr, "C", nullptr, 9},                   // C locale
        {nullptr, nullptr, "C.UTF-8", "fr", 9},                // LANGUAGE ignored under C
        {nullptr, nullptr, "POSIX", "fr", 9},                  // and under POSIX
        {nullptr, nullptr, "en_US.UTF-8", "fr_FR:en", 12},     // LANGUAGE before the locale
        {nullptr, nullptr, "en_US.UTF-8", "xx:tlh:de", 7},     // its first known entry
        {nullptr, nullptr, "es_ES.UTF-8", "xx", 10},           // none known: the locale
        {nullptr, nullptr, "fr_FR", "", 12},                   // empty LANGUAGE
        {nullptr, nullptr, "xx_YY.UTF-8", nullptr, 9},         // unknown language: English
        {"C", nullptr, "fr_FR.UTF-8", nullptr, 9},             // LC_ALL=C wins over LANG
    };
    for (const auto& c : cases) {
        // nullptr stands for an unset variable and "" for one set but empty. The rows show both
        // are treated alike, so an empty LC_ALL falls through to LC_MESSAGES.
        const LocaleEnvironment environment{c.lc_all, c.lc_messages, c.lang, c.language};
        EXPECT_EQ(LanguageIdOfEnvironment(environment), c.id)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

// Unsets the higher-priority variables first so that LANG alone decides the first result. Each
// later setenv adds a variable that outranks the one before.
TEST(SystemLanguageTest, ReadsTheProcessEnvironment) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "fr_CA.UTF-8", 1);
    // fr_CA gives 12 just as fr_FR does, since only the language part matters.
    EXPECT_EQ(SystemLanguageId(), 12);
    ::setenv("LC_MESSAGES", "de_AT.UTF-8", 1);
    EXPECT_EQ(SystemLanguageId(), 7);
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL=C outranks LC_MESSAGES and gives English's 9.
    EXPECT_EQ(SystemLanguageId(), 9);
}

}  // namespace
}  // namespace ondapost::platform
