/*
 * Checks CleanText, which cleans a char buffer or std::string in place by kind (name, email,
 * number) and reports whether the result is valid. Also checks the CheckUserName, CheckPersonName
 * and CheckEmail wrappers, which store the cleaned text only when it passes.
 */
#include "data/numbers/text_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ondapost::data;

namespace {

struct CleanCase {
    const char* input;
    int kind;
    bool valid;
    const char* cleaned;
};

TEST(CleanText, CleansInPlaceAndChecksByKind) {
    // Leading blanks go for every kind, trailing ones stay on names, and numbers also lose inner
    // spaces and tabs. A failing name or number is cut before some characters ("ab&cd" to "ab",
    // "06/12" to "06") but kept whole for others ("1abc", "06-12"). Kind 9, none of the named
    // kinds, still refuses "?" yet accepts "1 anything".
    const CleanCase cases[] = {
        {"  Dupont  ", kCleanName, true, "Dupont  "},
        {"\tJean Pierre", kCleanName, true, "Jean Pierre"},
        {"", kCleanName, true, ""},
        {"1abc", kCleanName, false, "1abc"},
        {"ab&cd", kCleanName, false, "ab"},
        {"  ab+cd", kCleanName, false, "ab"},
        {"x~y", kCleanName, false, "x"},
        {" jean@example.fr", kCleanEmail, true, "jean@example.fr"},
        {"jean@examplefr", kCleanEmail, false, "jean@examplefr"},
        {"a@b@c.fr", kCleanEmail, false, "a@b@c.fr"},
        {"a.b.c", kCleanEmail, false, "a.b.c"},
        {" +33 6 12\t34", kCleanNumber, true, "+3361234"},
        {"0612", kCleanNumber, true, "0612"},
        {"33+6", kCleanNumber, false, "33+6"},
        {"06-12", kCleanNumber, false, "06-12"},
        {"06/12", kCleanNumber, false, "06"},
        {"   ", kCleanNumber, false, ""},
        {"x?y", 9, false, "x"},
        {"1 anything", 9, true, "1 anything"},
    };
    for (const CleanCase& c : cases) {
        char text[128];
        std::strcpy(text, c.input);
        EXPECT_EQ(CleanText(text, c.kind), c.valid) << '"' << c.input << "\" kind " << c.kind;
        EXPECT_STREQ(text, c.cleaned) << '"' << c.input << "\" kind " << c.kind;
    }
}

// The string form keeps 99 of 150 characters and still reports a valid name.
TEST(CleanText, UsesAtMost99Characters) {
    std::string text(150, 'a');
    EXPECT_TRUE(CleanText(text, kCleanName));
    EXPECT_EQ(text, std::string(99, 'a'));
}

// Unlike CleanText, a failing check leaves the text untouched, leading blanks included (" a@b."),
// and does not cut "dupont&"; a single letter fails both name checks.
TEST(TextChecks, WriteTheCleanTextBackOnlyWhenValid) {
    struct Case {
        bool (*check)(std::string&);
        const char* input;
        bool valid;
        const char* stored;
    };
    const Case cases[] = {
        {&CheckUserName, "1abc", false, "1abc"},
        {&CheckUserName, " ab", true, "ab"},
        {&CheckUserName, "a", false, "a"},
        {&CheckUserName, "dupont&", false, "dupont&"},
        {&CheckPersonName, "  Li", true, "Li"},
        {&CheckPersonName, "L", false, "L"},
        {&CheckPersonName, "12", false, "12"},
        {&CheckEmail, " jean@example.fr", true, "jean@example.fr"},
        {&CheckEmail, "jean@examplefr", false, "jean@examplefr"},
        {&CheckEmail, " a@b.", false, " a@b."},
    };
    for (const Case& c : cases) {
        std::string text = c.input;
        EXPECT_EQ(c.check(text), c.valid) << c.input;
        EXPECT_EQ(text, c.stored) << c.input;
    }
    // The fixed-buffer form used on records.
    char email[] = "  jean@example.fr";
    EXPECT_TRUE(CheckEmail(email));
    EXPECT_STREQ(email, "jean@example.fr");
}

}  // namespace
