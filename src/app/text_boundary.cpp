/*
 * Converts between Windows-1252 bytes and QString. Octets 0x80 to 0x9F go through a 32-entry table
 * of code points, and every other octet is its own code point. FromWindows1252 accepts any input,
 * while ToWindows1252 stops at the first character that has no octet and reports it. Both
 * directions use kHighControls, so a character reached through the table turns back into its
 * octet.
 */
#include "app/text_boundary.h"

#include <QList>
#include <array>
#include <cstdint>

namespace ondapost::app {
namespace {

// Code points of the octets 0x80 to 0x9F; 0 where Windows-1252 defines none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The octet of a code point, or -1.
int OctetOf(char32_t c) {
    // Code point 0 is refused, so a NUL never enters the output bytes.
    if (c == 0)
        return -1;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // A code point outside the direct ranges is found by its position in the table: index i stands
    // for octet 0x80 + i.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

QString FromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto octet = static_cast<std::uint8_t>(byte);
        if (octet >= 0x80 && octet < 0xA0) {
            const char16_t mapped = kHighControls[octet - 0x80];
            // An octet without a character keeps its own code, as a control character.
            text.append(QChar(mapped != 0 ? mapped : char16_t{octet}));
        } else {
            text.append(QChar(char16_t{octet}));
        }
    }
    return text;
}

bool ToWindows1252(const QString& text, std::string* out, QString* refused) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Working on UCS-4 makes a character outside the BMP, held as a surrogate pair in the QString,
    // count as one refused code point rather than two halves.
    for (const uint code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        const int octet = OctetOf(c);
        // On refusal *out is left untouched, and only the first unconvertible character is
        // reported.
        if (octet < 0) {
            if (refused != nullptr)
                *refused = QString::fromUcs4(&c, 1);
            return false;
        }
        bytes.push_back(static_cast<char>(octet));
    }
    *out = std::move(bytes);
    return true;
}

}  // namespace ondapost::app
