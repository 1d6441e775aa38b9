/*
 * Composes the trace lines of the device connection and builds a sink that writes them to a file.
 * FormatTraceLine picks one of four layouts, depending on whether the system gave a message text
 * for the error code and whether a source file was named. LineErrorText joins the names of the
 * line errors seen. TraceToFile returns a function that shares one open file and one lock among
 * all its copies, so each line is written and flushed whole.
 */
#include "transport/device/device_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

constexpr std::size_t kMessageTextSize = 512;

struct FileSink {
    std::mutex mutex;
    // The fclose deleter closes the file when the last copy of the sink is destroyed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

}  // namespace

std::string FormatTraceLine(const char* prefix, int error_code, const char* file, int line) {
    if (prefix == nullptr)
        prefix = "";
    char text[kMessageTextSize] = {};
    // Only a positive count from SystemMessageText counts as having text.
    const bool have_text = SystemMessageText(error_code, text, sizeof text) > 0;
    // Three times the text size leaves room for the prefix, the text and the file name; snprintf
    // cuts anything longer instead of writing past the end.
    char composed[3 * kMessageTextSize] = {};
    // With no message text for the code, the line falls back to "Out of memory", with the file and
    // line when a file is given.
    if (!have_text && file != nullptr) {
        std::snprintf(composed, sizeof composed, "%sOut of memory in file %s, line %d\r\n", prefix,
                      file, line);
    } else if (!have_text) {
        std::snprintf(composed, sizeof composed, "%sOut of memory\r\n", prefix);
    } else if (file != nullptr) {
        std::snprintf(composed, sizeof composed,
                      "%sGetLastError returned: \"%s\" in File \"%s\", Line %d\r\n", prefix, text,
                      file, line);
    } else {
        std::snprintf(composed, sizeof composed, "%sGetLastError returned: \"%s\"\r\n", prefix,
                      text);
    }
    return composed;
}

std::string LineErrorText(const LineErrors& errors) {
    std::string text;
    const auto add = [&text](const char* name) {
        if (!text.empty())
            text += " and ";
        text += name;
    };
    if (errors.framing)
        add("CE_FRAME");
    if (errors.overrun)
        add("CE_OVERRUN");
    if (errors.parity)
        add("CE_RXPARITY");
    if (errors.other)
        add("EV_ERR Unknown EvtMask");
    // For example, framing and parity set give "CE_FRAME and CE_RXPARITY"; no flag set gives "NULL
    // Error".
    return text.empty() ? "NULL Error" : text;
}

DeviceTraceSink TraceToFile(const std::filesystem::path& path) {
    // Held by shared_ptr so every copy of the returned std::function writes through the same file
    // and mutex.
    auto sink = std::make_shared<FileSink>();
    // Mode "ab" appends and creates a missing file; binary keeps the "\r\n" line ends as they are.
    sink->file.reset(std::fopen(path.c_str(), "ab"));
    if (!sink->file)
        return {};
    return [sink](std::string_view line) {
        // The lock keeps lines from different threads from interleaving; the flush after each line
        // keeps the file current.
        const std::lock_guard lock(sink->mutex);
        std::fwrite(line.data(), 1, line.size(), sink->file.get());
        std::fflush(sink->file.get());
    };
}

}  // namespace ondapost::transport
