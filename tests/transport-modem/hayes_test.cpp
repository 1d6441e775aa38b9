/*
 * Checks the Hayes helpers that classify a modem result line and accept a dial string.
 */
#include "transport/modem/hayes.h"

#include <gtest/gtest.h>

using namespace ondapost::transport;

namespace {

// CONNECT matches with a speed or "/" suffix but not as part of CONNECTION LOST. Both spellings of
// no dial tone match, and ERROR may have a trailing space. Lowercase text, RING and an echoed
// command give Other.
TEST(HayesTest, ResultLinesAreRecognisedWithTheirVariants) {
    struct Case {
        const char* line;
        HayesResult result;
    };
    const Case cases[] = {
        {"OK", HayesResult::Ok},
        {"CONNECT", HayesResult::Connect},
        {"CONNECT 1200", HayesResult::Connect},
        {"CONNECT 1200/75", HayesResult::Connect},
        {"CONNECT/ARQ", HayesResult::Connect},
        {"CONNECTION LOST", HayesResult::Other},
        {"BUSY", HayesResult::Busy},
        {"NO CARRIER", HayesResult::NoCarrier},
        {"NO DIALTONE", HayesResult::NoDialTone},
        {"NO DIAL TONE", HayesResult::NoDialTone},
        {"NO ANSWER", HayesResult::NoAnswer},
        {"ERROR", HayesResult::Error},
        {"ERROR ", HayesResult::Error},
        {"ATDT3612", HayesResult::Other},
        {"RING", HayesResult::Other},
        {"ok", HayesResult::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyResultLine(c.line), c.result) << c.line;
}

// Digits, comma, plus, space, hyphen, star, hash, W and P pass. Empty text, line ends, a
// semicolon, a dot or other letters are refused.
TEST(HayesTest, OnlyDialCharactersMayFollowTheDialCommand) {
    for (const char* good : {"3612", "0,3612", "+33 1 23-45-67-89", "*31#W3612", "P3612"})
        EXPECT_TRUE(IsDialableString(good)) << good;
    for (const char* bad : {"", "3612\r", "3612;", "3612\nATH", "3612 ATH", "36.12"})
        EXPECT_FALSE(IsDialableString(bad)) << bad;
}

}  // namespace
