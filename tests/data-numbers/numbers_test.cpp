/*
 * Checks the number rules against the shipped Operators file, hand-written country files and
 * inline XML. NormalizeNumber rewrites a typed number in place into "+code national" form and
 * returns 1 on success or a negative result. MessagePrice prices messages by the first country
 * whose calling code starts the number. The country list helpers turn countries into "Name [code]"
 * entries and back. Each tree is loaded first and then passed by pointer, with a null pointer
 * standing for no country data, and both the char-buffer and the std::string forms of
 * NormalizeNumber are exercised.
 */
#include "data/numbers/numbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/numbers/country_list.h"

using namespace ondapost::data;

namespace {

// Adjacent string literals join at compile time, so the resources directory macro must expand to a
// string literal; the shipped-countries tests read the same file.
const char kShippedOperators[] = ONDAPOST_RESOURCES_DIR "/RuntimeRes/Operators.sms";

// One call of the char-buffer form of NormalizeNumber and what it must leave behind.
struct NormalizeCase {
    const char* input;
    const char* defaultCode;
    // True asks for a mobile, so a landline of a known country is refused.
    bool mobile;
    // As the cases show: 1 accepted, -1 malformed or of wrong length, -2 no known country, -3 not
    // a mobile when one is required.
    int result;
    const char* number;  // caller's number afterwards
    const char* code;    // country code out ("" when untouched)
};

TEST(NormalizeNumber, FollowsTheRulesOfTheShippedCountries) {
    // The French cases spell one number with trunk 0, with 00, with "+" and as bare national
    // digits, all reaching the same result. "+33512345678" shows the mobile flag alone turning
    // refusal into acceptance. Dashes and slashes are refused rather than stripped, so only spaces
    // are removed, and on any failure buffer and code stay as they were. Foreign numbers are read
    // by their own country's rules even with a French default; "06 12 34 56 78" under the UK
    // default is not a UK mobile.
    const NormalizeCase cases[] = {
        {"06 12 34 56 78", "33", true, 1, "+33612345678", "33"},
        {"0033612345678", "33", true, 1, "+33612345678", "33"},
        {"+33 6 12 34 56 78", "33", true, 1, "+33612345678", "33"},
        {"612345678", "33", true, 1, "+33612345678", "33"},
        {"+33512345678", "33", true, -3, "+33512345678", ""},
        {"+33512345678", "33", false, 1, "+33512345678", "33"},
        {"+3361234567", "33", true, -1, "+3361234567", ""},
        {"+336123456789", "33", true, -1, "+336123456789", ""},
        {"06-12-34-56-78", "33", true, -1, "06-12-34-56-78", ""},
        {"06/12/34/56/78", "33", true, -1, "06/12/34/56/78", ""},
        {"", "33", true, -1, "", ""},
        {"+999123456", "33", true, -2, "+999123456", ""},
        {"0612345678", "999", true, -2, "0612345678", ""},
        {"+44 7911 123456", "33", true, 1, "+447911123456", "44"},
        {"0044 7911 123456", "33", true, 1, "+447911123456", "44"},
        {"07911 123456", "44", true, 1, "+447911123456", "44"},
        {"06 12 34 56 78", "44", true, -3, "06 12 34 56 78", ""},
        {"+32 470 12 34 56", "33", true, 1, "+32470123456", "32"},
        {"+49 30 1234567", "33", true, -3, "+49 30 1234567", ""},
        {"+49 151 23456789", "33", true, 1, "+4915123456789", "49"},
        {"621 123 456", "352", true, 1, "+352621123456", "352"},
        {"06 30 123 4567", "36", true, 1, "+36301234567", "36"},
        {"+212 612 345678", "33", true, 1, "+212612345678", "212"},
        {"+262 692 12 34 56", "33", true, 1, "+262692123456", "262"},
        {"+7 912 345 67 89", "33", true, 1, "+79123456789", "7"},
        {"+1 212 555 0100", "33", true, 1, "+12125550100", "1"},
    };
    CXMLTree tree;
    // ASSERT ends the test if the file fails to load, instead of every case failing with -2.
    ASSERT_TRUE(tree.LoadFile(kShippedOperators));
    for (const NormalizeCase& c : cases) {
        // 100 bytes takes every input and its rewritten form; code holds up to four characters,
        // and the longest code here has three, e.g. "352".
        char number[100];
        char code[5] = "";
        std::strcpy(number, c.input);
        // The message names input and default code because one loop line reports every case.
        EXPECT_EQ(NormalizeNumber(number, code, &tree, c.defaultCode, c.mobile), c.result)
            << c.input << " default " << c.defaultCode;
        EXPECT_STREQ(number, c.number) << c.input;
        EXPECT_STREQ(code, c.code) << c.input;
    }
}

// The same country in two hand-written files: one mobile prefix (30), as older files carry,
// and three (30, 20, 70). Both are read by the same rule.
TEST(NormalizeNumber, ReadsOneAndSeveralMobilePrefixesByTheSameRule) {
    // withOne and withThree are the expected results against OneMobilePrefix.sms and
    // ThreeMobilePrefixes.sms respectively.
    struct Case {
        const char* input;
        bool mobile;
        int withOne;
        int withThree;
    };
    // "+36 20 123 456" shows the order of checks. Against the one-prefix file it gets -3, not -1,
    // so a number outside the mobile prefixes is refused as no mobile before its length counts.
    // Against the three-prefix file the prefix passes and the short length gives -1. "+36 7" is
    // likewise refused as no mobile though far too short, and with mobile false both files accept
    // landlines and the unlisted 20.
    const Case cases[] = {
        {"+36 30 123 4567", true, 1, 1},
        {"06 30 123 4567", true, 1, 1},
        {"+36 20 123 4567", true, -3, 1},
        {"06 70 123 4567", true, -3, 1},
        {"+36 31 123 4567", true, -3, -3},  // begins like 30 but is not a listed prefix
        {"+36 1 234 5678", true, -3, -3},   // Budapest landline
        {"+36 7", true, -3, -3},            // shorter than the prefix it begins
        {"+36 20 123 456", true, -3, -1},   // a mobile prefix, one digit short
        {"+36 70 123 45678", true, -3, -1},
        {"+36 20 123 4567", false, 1, 1},
        {"+36 1 234 56789", false, 1, 1},
    };
    CXMLTree one;
    CXMLTree three;
    ASSERT_TRUE(one.LoadFile(NUMBERS_FIXTURES_DIR "/OneMobilePrefix.sms"));
    ASSERT_TRUE(three.LoadFile(NUMBERS_FIXTURES_DIR "/ThreeMobilePrefixes.sms"));
    for (const Case& c : cases) {
        std::string number = c.input;
        std::string code;
        EXPECT_EQ(NormalizeNumber(&number, &code, &one, "36", c.mobile), c.withOne) << c.input;
        // A success rewrites number, so it is reset before the second file is tried.
        number = c.input;
        EXPECT_EQ(NormalizeNumber(&number, &code, &three, "36", c.mobile), c.withThree) << c.input;
        // code is not cleared between calls; it is checked only after a success, where the second
        // call must have written it.
        if (c.withThree == 1) {
            EXPECT_EQ(number.rfind("+36", 0), 0u) << number;
            EXPECT_EQ(code, "36");
        }
    }
}

TEST(NormalizeNumber, WithoutCountryDataNoNumberMatches) {
    std::string number = "+33612345678";
    std::string code;
    // Without a tree no country can match, so a well-formed number gets -2.
    EXPECT_EQ(NormalizeNumber(&number, &code, nullptr, "33", true), -2);
    number = "06 12 ab";
    // -1 rather than -2: the characters are checked before any country lookup, so a malformed
    // number fails the same way with or without data.
    EXPECT_EQ(NormalizeNumber(&number, &code, nullptr, "33", true), -1);

    CXMLTree empty;
    // A root with no COUNTRY element behaves like a null tree, and the failure leaves number and
    // code unchanged.
    ASSERT_TRUE(empty.LoadText("<NETWORKFILE></NETWORKFILE>"));
    number = "+33612345678";
    EXPECT_EQ(NormalizeNumber(&number, &code, &empty, "33", true), -2);
    EXPECT_EQ(number, "+33612345678");
    EXPECT_EQ(code, "");
}

// A country without calling code would match every number: it takes no part in the rules.
const char kSmallOperators[] =
    "<NETWORKFILE>"
    "<COUNTRY>Nowhere<SMSPRICE>9</SMSPRICE><MINSIZE>1</MINSIZE></COUNTRY>"
    "<COUNTRY>France<PREFIX>33</PREFIX><DOMESTICPREFIX>0</DOMESTICPREFIX>"
    "<MOBILEPREFIX>6</MOBILEPREFIX><MINSIZE>9</MINSIZE><MAXSIZE>9</MAXSIZE>"
    "<SMSPRICE>2</SMSPRICE></COUNTRY>"
    "<COUNTRY>Three<PREFIX>3</PREFIX><SMSPRICE>5</SMSPRICE></COUNTRY>"
    "<COUNTRY>Free<PREFIX>44</PREFIX></COUNTRY>"
    "</NETWORKFILE>";

TEST(NormalizeNumber, IgnoresCountriesWithoutCallingCode) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kSmallOperators));
    std::string number = "06 12 34 56 78";
    std::string code;
    // This failure leaves the text as typed, so the next call reads the same text; under default
    // 33 it is French domestic, trunk 0 dropped.
    EXPECT_EQ(NormalizeNumber(&number, &code, &tree, "", true), -2);
    EXPECT_EQ(NormalizeNumber(&number, &code, &tree, "33", true), 1);
    EXPECT_EQ(number, "+33612345678");
    EXPECT_EQ(code, "33");
}

TEST(NormalizeNumber, KeepsTheNumberWhenItsInternationalFormDoesNotFit) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kSmallOperators));
    // "+33612345678" is 12 characters plus the terminator; when the result does not fit the array
    // given, the call returns -1 and leaves number and code as they were.
    char number[12] = "612345678";  // "+33612345678" needs 13 bytes
    char code[5] = "";
    EXPECT_EQ(NormalizeNumber(number, code, &tree, "33", true), -1);
    EXPECT_STREQ(number, "612345678");
    EXPECT_STREQ(code, "");

    // One more byte is enough for the rewrite.
    char roomy[13] = "612345678";
    EXPECT_EQ(NormalizeNumber(roomy, code, &tree, "33", true), 1);
    EXPECT_STREQ(roomy, "+33612345678");
}

// The price is the first matching country's SMSPRICE times the count in the second argument.
// France gives 2 x 3 = 6, so code-less Nowhere, listed first at 9, is skipped. kTransportTeletel,
// a missing SMSPRICE, an unknown code, a number without "+" and a null tree all price at 0. "+39"
// does not start with 33, so it falls to Three: 5 x 2 = 10.
TEST(MessagePrice, MultipliesTheFirstMatchingCountrysPrice) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kSmallOperators));
    EXPECT_EQ(MessagePrice("+33612345678", 3, &tree, 1), 6);
    EXPECT_EQ(MessagePrice("+33612345678", 3, &tree, kTransportTeletel), 0);
    EXPECT_EQ(MessagePrice("+3912345678", 2, &tree, 1), 10);   // "3" listed after "33"
    EXPECT_EQ(MessagePrice("+447911123456", 4, &tree, 1), 0);  // no SMSPRICE
    EXPECT_EQ(MessagePrice("+999123", 4, &tree, 1), 0);
    EXPECT_EQ(MessagePrice("0612345678", 1, &tree, 1), 0);  // not international
    EXPECT_EQ(MessagePrice("+33612345678", 1, nullptr, 1), 0);

    // The shorter code listed first takes the numbers of the longer one.
    CXMLTree shadowing;
    ASSERT_TRUE(shadowing.LoadText(
        "<NETWORKFILE><COUNTRY>A<PREFIX>3</PREFIX><SMSPRICE>5</SMSPRICE></COUNTRY>"
        "<COUNTRY>B<PREFIX>33</PREFIX><SMSPRICE>2</SMSPRICE></COUNTRY></NETWORKFILE>"));
    // A, listed first with code 3, wins: 5 x 2 = 10 rather than B's 2 x 2 = 4.
    EXPECT_EQ(MessagePrice("+33612345678", 2, &shadowing, 1), 10);

    CXMLTree shipped;
    ASSERT_TRUE(shipped.LoadFile(kShippedOperators));
    // In the shipped file France costs 1 per message (3 for 3) and the UK 2 (8 for 4).
    EXPECT_EQ(MessagePrice("+33612345678", 3, &shipped, 1), 3);
    EXPECT_EQ(MessagePrice("+447911123456", 4, &shipped, 1), 8);
    EXPECT_EQ(MessagePrice("+447911123456", 4, &shipped, kTransportTeletel), 0);
}

// The list opens with "<Autre pays>", also without data, then one "Name [code]" per country with a
// calling code, in file order, leaving Nowhere out. SelectCountryEntry returns the index of the
// entry with that code, falling back to 0, the "<Autre pays>" entry.
TEST(CountryList, EntriesAndCodes) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kSmallOperators));
    std::vector<std::string> entries = CountryListEntries(&tree);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"<Autre pays>", "France [33]", "Three [3]", "Free [44]"}));
    EXPECT_EQ(SelectCountryEntry(entries, "44"), 3u);
    EXPECT_EQ(SelectCountryEntry(entries, "999"), 0u);
    EXPECT_EQ(CountryListEntries(nullptr), std::vector<std::string>{"<Autre pays>"});

    // CountryCodeOfEntry keeps the leading digits inside the brackets and stops at the first
    // non-digit, so "12x" gives 12. Nothing after "[" gives an empty code, and "A [b] [44]" yields
    // 44, not the letters of the earlier bracket.
    const std::pair<const char*, const char*> codes[] = {
        {"France [33]", "33"}, {"<Autre pays>", ""}, {"Foo [12x]", "12"},
        {"Bar [", ""},         {"A [b] [44]", "44"}, {"", ""},
    };
    for (const auto& [entry, code] : codes) {
        EXPECT_EQ(CountryCodeOfEntry(entry), code) << entry;
    }
}

}  // namespace
