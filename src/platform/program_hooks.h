// The program's hooks into the lower layers, installed in one call.
//
// libvostel.so carries its own copy of this layer's globals, so a pump or report hook set only
// through SetPumpHook or SetReportHook would not reach the library's socket waits or its
// reports. InstallProgramHooks sets this process's copy and the library's together, and routes
// the library's reports into the program's report hook.
#pragma once

#include "platform/pump.h"
#include "platform/report.h"

namespace ondapost::platform {

struct ProgramHooks {
    // Dispatches one pending event while a call waits; null: waits dispatch nothing.
    PumpHook pump = nullptr;
    // Receives every "[ERROR]" and "[Warning]" report, the library's included, with
    // `reportUser`; null: reports go to standard error.
    ReportHook report = nullptr;
    void* reportUser = nullptr;
};

// Installs the hooks for the whole process, replacing any earlier ones.
void InstallProgramHooks(const ProgramHooks& hooks);

}  // namespace ondapost::platform
