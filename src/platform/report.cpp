#include "platform/report.h"

#include <atomic>
#include <cstdio>

namespace {

void WriteToStandardError(ReportLevel level, const char* message) {
    std::fprintf(stderr, "%s : %s\n", ReportPrefix(level), message ? message : "");
}

std::atomic<ReportHook> current_hook{&WriteToStandardError};

}  // namespace

ReportHook SetReportHook(ReportHook hook) {
    return current_hook.exchange(hook ? hook : &WriteToStandardError);
}

void Report(ReportLevel level, const char* message) { current_hook.load()(level, message); }

const char* ReportPrefix(ReportLevel level) {
    return level == ReportLevel::Error ? "[ERROR]" : "[Warning]";
}
