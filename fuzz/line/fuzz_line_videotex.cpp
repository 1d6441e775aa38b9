// Arbitrary octets as received videotex text: decoding stays inside its output whatever the
// input and the output size, and text made of plain characters and the table's characters
// comes back unchanged from its videotex form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transport/line/videotex.h"

using namespace ondapost::transport;

namespace {

void Decode(std::string_view text, std::size_t size) {
    std::vector<char> out(size);  // sized exactly, so the sanitizer sees any overrun
    const std::size_t length = FromVideotex(text, out.data(), out.size());
    if (length >= size || out[length] != '\0')
        __builtin_trap();
}

// Printable 7-bit octets but SS2 are kept; octets with the top bit pick a table character.
std::string RoundTripText(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] & 0x80u)
            text += kVideotexTable[data[i] % kVideotexEntryCount].character;
        else if (data[i] >= 0x20 && data[i] < 0x7F)
            text += static_cast<char>(data[i]);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Decode(text, size + 1);
    Decode(text, 1 + size / 2);
    Decode(text, 1);

    const std::string plain = RoundTripText(data, size);
    std::string videotex(plain.size() * 3 + 1, '\0');
    videotex.resize(ToVideotex(plain, videotex.data(), videotex.size()));
    std::string back(plain.size() + 1, '\0');
    back.resize(FromVideotex(videotex, back.data(), back.size()));
    if (back != plain)
        __builtin_trap();
    return 0;
}
