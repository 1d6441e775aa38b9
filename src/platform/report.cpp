#include "platform/report.h"

#include <cstdio>
#include <mutex>

namespace ondapost::platform {

namespace {

void WriteToStandardError(ReportLevel level, const char* message, void* /*user*/) {
    std::fprintf(stderr, "%s : %s\n", ReportPrefix(level), message ? message : "");
}

// The hook and its user pointer change together; a report reads both under the lock and calls
// the hook outside it, so a hook may report or install another hook itself.
struct CurrentHook {
    std::mutex lock;
    ReportHook hook = &WriteToStandardError;
    void* user = nullptr;
};

CurrentHook& Current() {
    static CurrentHook current;
    return current;
}

}  // namespace

ReportHook SetReportHook(ReportHook hook, void* user) {
    CurrentHook& current = Current();
    const std::lock_guard guard(current.lock);
    const ReportHook previous = current.hook;
    current.hook = hook ? hook : &WriteToStandardError;
    current.user = hook ? user : nullptr;
    return previous;
}

void Report(ReportLevel level, const char* message) {
    CurrentHook& current = Current();
    ReportHook hook = nullptr;
    void* user = nullptr;
    {
        const std::lock_guard guard(current.lock);
        hook = current.hook;
        user = current.user;
    }
    hook(level, message, user);
}

const char* ReportPrefix(ReportLevel level) {
    return level == ReportLevel::Error ? "[ERROR]" : "[Warning]";
}

}  // namespace ondapost::platform
