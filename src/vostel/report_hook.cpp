// The report hook: hands the library's "[ERROR]" and "[Warning]" reports to the calling program.
#include <mutex>

#include "platform/report.h"
#include "vostel.h"

using namespace ondapost::platform;

namespace ondapost::vostel {
namespace {

// The caller's hook and pointer change together; a report copies both under the lock and calls
// the hook outside it.
struct CallerHook {
    std::mutex lock;
    VostelReportHook hook = nullptr;
    void* user = nullptr;
};

CallerHook& Caller() {
    static CallerHook caller;
    return caller;
}

void ForwardToCaller(ReportLevel level, const char* message, void* /*user*/) {
    CallerHook& caller = Caller();
    VostelReportHook hook = nullptr;
    void* user = nullptr;
    {
        const std::lock_guard guard(caller.lock);
        hook = caller.hook;
        user = caller.user;
    }
    if (hook == nullptr)
        return;
    hook(level == ReportLevel::Error ? VOSTEL_REPORT_ERROR : VOSTEL_REPORT_WARNING,
         message ? message : "", user);
}

}  // namespace
}  // namespace ondapost::vostel

using namespace ondapost::vostel;

extern "C" VOSTEL_API void vostel_SetReportHook(VostelReportHook hook, void* user) {
    CallerHook& caller = Caller();
    {
        const std::lock_guard guard(caller.lock);
        caller.hook = hook;
        caller.user = user;
    }
    SetReportHook(hook ? &ForwardToCaller : nullptr);
}
