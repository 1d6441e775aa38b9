#include "platform/program_hooks.h"

#include "vostel.h"

namespace ondapost::platform {
namespace {

// The library's reports join the program's own, so the program's hook sees both alike.
void ForwardLibraryReport(int level, const char* message, void* /*user*/) {
    Report(level == VOSTEL_REPORT_ERROR ? ReportLevel::Error : ReportLevel::Warning, message);
}

}  // namespace

void InstallProgramHooks(const ProgramHooks& hooks) {
    SetPumpHook(hooks.pump);
    vostel_SetBlockingHook(hooks.pump);
    SetReportHook(hooks.report, hooks.reportUser);
    vostel_SetReportHook(hooks.report ? &ForwardLibraryReport : nullptr, nullptr);
}

}  // namespace ondapost::platform
