// The date text both ways, in a pinned time zone.
#include "protocol/date_text.h"

#include <gtest/gtest.h>

#include "support/use_utc.h"

using namespace ondapost::protocol;

namespace {

TEST(DateText, WritesMinutesThenTheFixedSuffix) {
    UseUtc();
    char text[kDateTextSize];
    FormatDateText(1767225600 + 15 * 3600 + 7 * 60 + 59, text);  // 2026-01-01 15:07:59
    EXPECT_STREQ(text, "26010115070001+");
}

TEST(DateText, ReadsTheFirstTwelveCharacters) {
    UseUtc();
    EXPECT_EQ(ParseDateText("260101150759"), 1767225600 + 15 * 3600 + 7 * 60 + 59);
    EXPECT_EQ(ParseDateText("2601011507590001+"), 1767225600 + 15 * 3600 + 7 * 60 + 59);
    EXPECT_EQ(ParseDateText("26010115070001+"), 1767225600 + 15 * 3600 + 7 * 60);
    EXPECT_EQ(ParseDateText("26010115075"), 0) << "eleven characters";
    EXPECT_EQ(ParseDateText(""), 0);
    EXPECT_EQ(ParseDateText("2601011507x9"), 0);
    EXPECT_EQ(ParseDateText(nullptr), 0);
}

// The same text read again is answered from memory: a zone set in between must still count.
TEST(DateText, ReadsAgainInAnotherZone) {
    UseUtc();
    EXPECT_EQ(ParseDateText("260101150759"), 1767225600 + 15 * 3600 + 7 * 60 + 59);
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(ParseDateText("260101150759"), 1767225600 + 14 * 3600 + 7 * 60 + 59);
    UseUtc();
    EXPECT_EQ(ParseDateText("260101150759"), 1767225600 + 15 * 3600 + 7 * 60 + 59);
}

}  // namespace
