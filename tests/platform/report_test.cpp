#include "platform/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> seen;
void Record(ReportLevel level, const char* message) {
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
    EXPECT_EQ(SetReportHook(nullptr), &Record);
    Report(ReportLevel::Error, "to stderr");
    EXPECT_EQ(seen.size(), 2u);
}
