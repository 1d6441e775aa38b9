/*
 * Tests the report hook. SetReportHook installs a function with an optional user pointer, Report
 * hands each level and message to it, and ReportPrefix gives the level's tag. Passing nullptr
 * removes the hook, returns the one that was installed and sends later reports to standard error.
 */
#include "platform/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ondapost::platform;

namespace {
// File-level, so a hook that ignores its user pointer still has somewhere to record.
std::vector<std::string> seen;
void Record(ReportLevel level, const char* message, void*) {
    seen.push_back(std::string(ReportPrefix(level)) + " : " + message);
}
}  // namespace

TEST(Report, GoesThroughTheInstalledHookUntilItIsRemoved) {
    seen.clear();
    SetReportHook(&Record);
    Report(ReportLevel::Error, "smsSMPP_New( ) - Memory error");
    Report(ReportLevel::Warning, "changed");
    EXPECT_EQ(seen, (std::vector<std::string>{"[ERROR] : smsSMPP_New( ) - Memory error",
                                              "[Warning] : changed"}));
    // SetReportHook returns the hook it replaces, here Record.
    EXPECT_EQ(SetReportHook(nullptr), &Record);
    Report(ReportLevel::Error, "to stderr");
    // Still two: the report sent after removal did not reach Record.
    EXPECT_EQ(seen.size(), 2u);
}

namespace {
void RecordInto(ReportLevel level, const char* message, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(ReportPrefix(level)) +
                                                            " : " + message);
}
}  // namespace

TEST(Report, HandsTheUserPointerGivenWithTheHook) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    SetReportHook(&RecordInto, &first);
    Report(ReportLevel::Warning, "one");
    // Installing again replaces both the function and the pointer, so "two" goes only to the
    // second vector.
    SetReportHook(&RecordInto, &second);
    Report(ReportLevel::Error, "two");
    SetReportHook(nullptr);
    Report(ReportLevel::Error, "to stderr");
    EXPECT_EQ(first, std::vector<std::string>{"[Warning] : one"});
    EXPECT_EQ(second, std::vector<std::string>{"[ERROR] : two"});
}
