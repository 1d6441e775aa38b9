// Failure reports of the lower layers ("ERROR" boxes).
//
// The protocol and the tag-tree reader report memory failures to the person. Below the user
// interface there is no window to show them in, so they go through one process-wide hook: by
// default the text is written to standard error; the desktop program installs a hook that
// shows the message boxes.
#pragma once

enum class ReportLevel { Error, Warning };

// Receives the level and the bare message (without the "[ERROR] : " decoration).
using ReportHook = void (*)(ReportLevel level, const char* message);

// Installs the hook; null restores the standard error writer. Returns the previous hook.
ReportHook SetReportHook(ReportHook hook);

// Reports a message through the current hook.
void Report(ReportLevel level, const char* message);

// The decorated text of a report: "[ERROR] : message\n" or "[Warning] : message\n".
const char* ReportPrefix(ReportLevel level);
