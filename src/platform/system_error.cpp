/*
 * Turns an errno value into the system's text through strerror_r, whichever of its two forms the C
 * library declares; overload resolution on its result type picks the matching TextOf. When no text
 * comes back, the answer is a sentence naming the code in hex and the reason strerror_r gave. The
 * string form wraps the buffer form.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/bounded_text.h"

namespace ondapost::platform {

namespace {

constexpr std::size_t kMessageTextSize = 512;

// strerror_r comes in two shapes: the GNU one returns the text, the POSIX one an error code.
[[maybe_unused]] const char* TextOf(const char* result, const char* /*buffer*/) {
    return result;
}
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}

}  // namespace

std::size_t SystemMessageText(int errorCode, char* buffer, std::size_t size) {
    char text[kMessageTextSize] = {};
    // Cleared so that a failure which sets errno can be told apart from one that leaves it alone.
    errno = 0;
    const char* found = TextOf(strerror_r(errorCode, text, sizeof text), text);
    if (found != nullptr && *found != '\0')
        return CopyBounded(buffer, size, found);

    // A strerror_r that fails without setting errno still yields a reason, taken from EINVAL.
    const int failure = errno != 0 ? errno : EINVAL;
    char reason[kMessageTextSize] = {};
    const char* reasonText = TextOf(strerror_r(failure, reason, sizeof reason), reason);
    char composed[2 * kMessageTextSize] = {};
    std::snprintf(composed, sizeof composed,
                  "FormatMessage failed on error 0x%lx for the following reason: %s",
                  static_cast<unsigned long>(static_cast<unsigned>(errorCode)),
                  reasonText != nullptr ? reasonText : "");
    return CopyBounded(buffer, size, composed);
}

std::string SystemMessageText(int errorCode) {
    char text[kMessageTextSize] = {};
    const std::size_t length = SystemMessageText(errorCode, text, sizeof text);
    return std::string(text, length);
}

}  // namespace ondapost::platform
