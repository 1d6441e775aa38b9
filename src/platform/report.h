// Failure reports of the lower layers ("ERROR" boxes).
//
// The protocol and the tag-tree reader report memory failures to the person. Below the user
// interface there is no window to show them in, so they go through one process-wide hook: by
// default the text is written to standard error; the desktop program installs a hook that
// shows the message boxes (see program_hooks.h, which also reaches libvostel's own copy).
#pragma once

namespace ondapost::platform {

enum class ReportLevel { Error, Warning };

// Receives the level, the bare message (without the "[ERROR] : " decoration) and the user
// pointer given with the hook.
using ReportHook = void (*)(ReportLevel level, const char* message, void* user);

// Installs the hook and its user pointer; a null hook restores the standard error writer.
// Returns the previous hook.
ReportHook SetReportHook(ReportHook hook, void* user = nullptr);

// Reports a message through the current hook.
void Report(ReportLevel level, const char* message);

// The decoration of a report's level: "[ERROR]" or "[Warning]".
const char* ReportPrefix(ReportLevel level);

}  // namespace ondapost::platform
