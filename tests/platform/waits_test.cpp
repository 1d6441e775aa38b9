/*
 * Checks that ScaledWait multiplies a duration by the factor given to SetTimeScale and never turns
 * a nonzero wait into zero, and that setting zero brings back the factor taken from the
 * environment.
 */
#include "platform/waits.h"

#include <gtest/gtest.h>

using namespace ondapost::platform;

using std::chrono::milliseconds;

TEST(ScaledWait, MultipliesByTheFactorAndNeverDropsToZero) {
    SetTimeScale(0.01);
    EXPECT_EQ(ScaledWait(milliseconds(60000)), milliseconds(600));
    // 30 ms times 0.01 is 0.3 ms, which would truncate to zero; the expected 1 ms shows that a
    // nonzero wait keeps at least one millisecond, while a zero wait stays zero.
    EXPECT_EQ(ScaledWait(milliseconds(30)), milliseconds(1));
    EXPECT_EQ(ScaledWait(milliseconds(0)), milliseconds(0));
    SetTimeScale(2.0);
    EXPECT_EQ(ScaledWait(milliseconds(1000)), milliseconds(2000));
    // Zero resets the factor, so later tests run with the environment's value again, as the next
    // test checks.
    SetTimeScale(0);
}

TEST(ScaledWait, TestsRunWithTheEnvironmentsFactor) {
    // ctest sets ORVEL_TIME_SCALE=0.01 for every test.
    SetTimeScale(0);
    EXPECT_DOUBLE_EQ(TimeScale(), 0.01);
}
