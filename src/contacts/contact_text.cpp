/*
 * Byte-level helpers for imported contact text: a byte-order mark is stripped, well-formed UTF-8
 * is kept while anything else is converted from Windows-1252, quoted-printable escapes are
 * expanded and only A to Z are lower-cased.
 */
#include "contacts/contact_text.h"

#include "platform/text_1252.h"

namespace ondapost::contacts {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a character that is no hex digit.
    return -1;
}

}  // namespace

std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

std::string AsUtf8(std::string_view bytes) {
    if (platform::IsWellFormedUtf8(bytes))
        return std::string(bytes);
    return platform::Windows1252ToUtf8(bytes);
}

std::string DecodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "=C3=A9" gives the bytes 0xC3 and 0xA9, while a
        // trailing "=4" or "=G1" is copied unchanged.
        if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    // Bytes from 0x80 up are left alone, so UTF-8 sequences are never altered.
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace ondapost::contacts
