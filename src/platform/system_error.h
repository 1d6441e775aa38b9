// The system's message text for an error number (errno), safe to call from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace ondapost::platform {

// The text bounded to size - 1 octets and NUL-terminated. When the system has no text, the
// text explains why. Returns the text's length.
std::size_t SystemMessageText(int errorCode, char* buffer, std::size_t size);

// The same text as a string.
std::string SystemMessageText(int errorCode);

}  // namespace ondapost::platform
