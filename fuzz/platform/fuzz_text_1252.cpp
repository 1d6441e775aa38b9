// Arbitrary octets through the Windows-1252 <-> UTF-8 converter, read both ways: as 1252 bytes
// they come back unchanged from their UTF-8 form; as UTF-8 (well-formed or not) what is kept
// converts back to the input when nothing was left out, and is itself a complete 1252 text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_1252.h"

using ondapost::platform::Utf8ToWindows1252;
using ondapost::platform::Windows1252ToUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string back;
    if (!Utf8ToWindows1252(Windows1252ToUtf8(input), &back) || back != input)
        __builtin_trap();

    std::string kept;
    std::u32string unmappable;
    const bool complete = Utf8ToWindows1252(input, &kept, &unmappable);
    if (complete != unmappable.empty() || kept.size() > input.size())
        __builtin_trap();
    if (complete && Windows1252ToUtf8(kept) != input)
        __builtin_trap();
    std::string again;
    if (!Utf8ToWindows1252(Windows1252ToUtf8(kept), &again) || again != kept)
        __builtin_trap();
    return 0;
}
