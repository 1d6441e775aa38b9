// The SMS length rule and the composer's counters, input limit and enabling.
#include "app/send/composer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/send/sms_parts.h"
#include "app/support/qstring_printer.h"

namespace ondapost::app {
namespace {

// One row of the length table: the text, whether it fits, and the two counts that CountSmsParts
// must write back for it.
struct CountCase {
    const char* name;
    std::string text;
    bool fits;
    int remaining;
    int parts;
};

std::string Repeat(std::size_t count, char c) {
    return std::string(count, c);
}

// The table fixes where each part ends. A text of weight w takes the fewest parts whose capacity
// holds it, and the capacities are 160, 306, 469 and 623. The remaining count is that capacity
// minus w: 307 'a' take three parts, and 469 - 307 = 162. Past 623 the text does not fit, and both
// counts are 0.
TEST(CountSmsParts, Table) {
    const CountCase cases[] = {
        {"empty", "", true, 160, 0},
        {"one char", "a", true, 159, 1},
        {"160 plain", Repeat(160, 'a'), true, 0, 1},
        {"161 plain", Repeat(161, 'a'), true, 145, 2},
        {"159 plain and a bracket", Repeat(159, 'a') + "[", true, 145, 2},
        {"80 braces", Repeat(80, '{'), true, 0, 1},
        {"306", Repeat(306, 'a'), true, 0, 2},
        {"307", Repeat(307, 'a'), true, 162, 3},
        {"469", Repeat(469, 'a'), true, 0, 3},
        {"470", Repeat(470, 'a'), true, 153, 4},
        {"623", Repeat(623, 'a'), true, 0, 4},
        {"624", Repeat(624, 'a'), false, 0, 0},
        {"500 with 200 braces", Repeat(300, 'a') + Repeat(200, '{'), false, 0, 0},
        {"every double character", "{}[]~^|\\\x80", true, 142, 1},
        {"accented letters weigh one", "\xE9\xE8\xE0\xE7", true, 156, 1},
        {"form feed weighs one", "\f", true, 159, 1},
        {"text ends at its NUL", std::string("ab\0cd", 5), true, 158, 1},
    };
    // Double characters weigh two. 159 'a' and a bracket weigh 161, which takes two parts (306 -
    // 161 = 145). The nine double characters weigh 18 (160 - 18 = 142). The text stops at its NUL,
    // so "ab" leaves 158.
    for (const CountCase& c : cases) {
        // Seeded with -7 so that an output the call never writes fails the check instead of
        // matching by chance.
        int remaining = -7;
        int parts = -7;
        EXPECT_EQ(CountSmsParts(c.text, &remaining, &parts), c.fits) << c.name;
        EXPECT_EQ(remaining, c.remaining) << c.name;
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

// CountersFor turns the counts into the two label strings. ComposedText appends the signature
// after one blank only when its flag is set.
TEST(Composer, CountersShowTheComposedText) {
    // "%s : %3d": zero takes two leading blanks.
    ComposerCounters empty = CountersFor("");
    EXPECT_EQ(empty.remaining, QString::fromUtf8("Caractères restants : 160"));
    EXPECT_EQ(empty.smsCount, QStringLiteral("Nombre de SMS :   0"));

    // A 20-character message with a 10-character signature: 160 - 31.
    const std::string composed = ComposedText(Repeat(20, 'm'), "Jean Dupon", true);
    EXPECT_EQ(composed, Repeat(20, 'm') + " Jean Dupon");
    EXPECT_EQ(CountersFor(composed).remaining, QString::fromUtf8("Caractères restants : 129"));
    EXPECT_EQ(ComposedText("abc", "sig", false), "abc");

    // Text past the last part shows 0 on both counters, the same 0 and 0 that CountSmsParts
    // reports.
    ComposerCounters tooLong = CountersFor(Repeat(300, 'a') + Repeat(200, '{'));
    EXPECT_EQ(tooLong.remaining, QString::fromUtf8("Caractères restants :   0"));
    EXPECT_EQ(tooLong.smsCount, QStringLiteral("Nombre de SMS :   0"));
}

TEST(Composer, InputLimitAndEnabling) {
    // With a signature, the limit is 500 minus the signature and its blank: 500 - 30 - 1 = 469. An
    // empty signature still costs its blank, and a signature larger than the room gives 0 rather
    // than a negative limit.
    EXPECT_EQ(MessageInputLimit(false, 30), 500);
    EXPECT_EQ(MessageInputLimit(true, 30), 469);
    EXPECT_EQ(MessageInputLimit(true, 0), 499);
    EXPECT_EQ(MessageInputLimit(true, 600), 0);

    // 469 + 30 + 1 = 500 keeps the signature box enabled; 470 disables it.
    EXPECT_TRUE(ComposerEnabledState(true, 469, false, 30).signatureCheck);
    EXPECT_FALSE(ComposerEnabledState(true, 470, false, 30).signatureCheck);
    EXPECT_FALSE(ComposerEnabledState(true, 10, false, 0).signatureCheck) << "no signature";

    // With no send running, the first and fourth fields stay on. The second is on only for a
    // non-empty message. The third needs that too, and also the third argument false.
    EXPECT_EQ(ComposerEnabledState(true, 0, false, 5),
              (ComposerEnabling{true, false, false, true}));
    EXPECT_EQ(ComposerEnabledState(true, 3, true, 5), (ComposerEnabling{true, true, false, true}));
    EXPECT_EQ(ComposerEnabledState(true, 3, false, 5), (ComposerEnabling{true, true, true, true}));
    EXPECT_EQ(ComposerEnabledState(false, 3, false, 5), ComposerEnabling{})
        << "a running send disables everything";
}

}  // namespace
}  // namespace ondapost::app
