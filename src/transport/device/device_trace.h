// Diagnostic trace lines of the serial device connection.
//
// The connection composes a line for every failing system call (the call, the system's
// message text, the source file and line) and for a few notable events. Lines are 8-bit
// Windows-1252 text handed to a sink; where they end up (a log file in the data folder, the
// standard error) is the caller's choice. Without a sink they are dropped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/system_error.h"

namespace ondapost::transport {

// Receives one complete trace line, line end included. Called from the connection's threads
// one line at a time (the connection serialises the calls).
using DeviceTraceSink = std::function<void(std::string_view line)>;

// A sink appending to a file (created when missing). Returns an empty sink when the file
// cannot be opened.
DeviceTraceSink TraceToFile(const std::filesystem::path& path);

// One trace line for a failed system call:
// "<prefix>GetLastError returned: "<text>" in File "<file>", Line <line>\r\n",
// or without the file part when file is null.
std::string FormatTraceLine(const char* prefix, int error_code, const char* file, int line);

// Line errors seen on the port since the last look.
struct LineErrors {
    bool framing = false;
    bool overrun = false;
    bool parity = false;
    bool other = false;  // break, buffer overrun or anything else the device counts
};

// The text of a line-error report: the names found joined by " and ", "NULL Error" for none.
std::string LineErrorText(const LineErrors& errors);

}  // namespace ondapost::transport
