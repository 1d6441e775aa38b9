#include "platform/text_1252.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace ondapost::platform {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

char32_t CharacterOf(unsigned char byte) {
    return Windows1252Character(byte);
}

// The byte of a character, or -1 when it has none.
int ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    for (std::size_t i = 0; i < std::size(kWindows1252High); ++i) {
        if (kWindows1252High[i] == character)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Every character of Windows-1252 lies below U+10000: three bytes at most.
void AppendUtf8(char32_t character, std::string* out) {
    const auto put = [out](std::uint32_t value) { out->push_back(static_cast<char>(value)); };
    const auto c = static_cast<std::uint32_t>(character);
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Reads one character at `*pos` and moves past it. An ill-formed sequence gives U+FFFD and
// moves past its longest start that could have begun a well-formed character (at least one
// byte), so the next character is read from where it may begin.
char32_t NextCharacter(std::string_view text, std::size_t* pos) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte((*pos)++);
    if (lead < 0x80)
        return lead;
    std::size_t length = 0;
    unsigned char low = 0x80;  // bounds of the second byte, narrower for some leads
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong form
        if (lead == 0xED)
            high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90;  // no overlong form
        if (lead == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
    } else {
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (*pos >= text.size())
            return kReplacement;
        const unsigned char next = byte(*pos);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return kReplacement;
        value = (value << 6) | (next & 0x3Fu);
        ++*pos;
    }
    return value;
}

}  // namespace

bool Utf8ToWindows1252(std::string_view utf8, std::string* out, std::u32string* unmappable) {
    out->clear();
    out->reserve(utf8.size());
    if (unmappable != nullptr)
        unmappable->clear();
    bool complete = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t character = NextCharacter(utf8, &pos);
        const int mapped = ByteOf(character);
        if (mapped >= 0) {
            out->push_back(static_cast<char>(mapped));
            continue;
        }
        complete = false;
        if (unmappable != nullptr)
            unmappable->push_back(character);
    }
    return complete;
}

bool IsWellFormedUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // U+FFFD also stands for an ill-formed sequence: only its own three bytes are well formed.
        if (NextCharacter(text, &pos) == kReplacement &&
            text.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        AppendUtf8(CharacterOf(static_cast<unsigned char>(byte)), &out);
    return out;
}

}  // namespace ondapost::platform
