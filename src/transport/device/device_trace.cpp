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

// strerror_r comes in two shapes: the GNU one returns the text, the POSIX one an error code.
[[maybe_unused]] const char* TextOf(const char* result, const char* /*buffer*/) {
    return result;
}
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}

struct FileSink {
    std::mutex mutex;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

}  // namespace

std::size_t SystemMessageText(int error_code, char* buffer, std::size_t size) {
    char text[kMessageTextSize] = {};
    errno = 0;
    const char* found = TextOf(strerror_r(error_code, text, sizeof text), text);
    if (found != nullptr && *found != '\0')
        return CopyBounded(buffer, size, found);

    const int failure = errno != 0 ? errno : EINVAL;
    char reason[kMessageTextSize] = {};
    const char* reason_text = TextOf(strerror_r(failure, reason, sizeof reason), reason);
    char composed[2 * kMessageTextSize] = {};
    std::snprintf(composed, sizeof composed,
                  "FormatMessage failed on error 0x%lx for the following reason: %s",
                  static_cast<unsigned long>(static_cast<unsigned>(error_code)),
                  reason_text != nullptr ? reason_text : "");
    return CopyBounded(buffer, size, composed);
}

std::string SystemMessageText(int error_code) {
    char text[kMessageTextSize] = {};
    const std::size_t length = SystemMessageText(error_code, text, sizeof text);
    return std::string(text, length);
}

std::string FormatTraceLine(const char* prefix, int error_code, const char* file, int line) {
    if (prefix == nullptr)
        prefix = "";
    char text[kMessageTextSize] = {};
    const bool have_text = SystemMessageText(error_code, text, sizeof text) > 0;
    char composed[3 * kMessageTextSize] = {};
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
    return text.empty() ? "NULL Error" : text;
}

DeviceTraceSink TraceToFile(const std::filesystem::path& path) {
    auto sink = std::make_shared<FileSink>();
    sink->file.reset(std::fopen(path.c_str(), "ab"));
    if (!sink->file)
        return {};
    return [sink](std::string_view line) {
        const std::lock_guard lock(sink->mutex);
        std::fwrite(line.data(), 1, line.size(), sink->file.get());
        std::fflush(sink->file.get());
    };
}

}  // namespace ondapost::transport
