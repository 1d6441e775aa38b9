/*
 * Maps string-table ids to texts and converts between QString and Windows-1252 bytes through one
 * table of the 32 bytes from 0x80 to 0x9F; every other byte stands for the code point of the same
 * value.
 */
#include "ui/texts.h"

#include <QHash>

namespace ondapost::ui {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes Windows leaves undefined map to the
// control characters of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString StringText(int id) {
    // Stand-in until the program's string table is wired in.
    static const QHash<int, QString> texts = {
        {57344, QStringLiteral("Ondapost-PC")},
        {61218, QStringLiteral("Envoi de SMS")},
        {61219, QStringLiteral("Journal d'émission")},
        {61220, QStringLiteral("Annuaire")},
        {61333, QStringLiteral("Groupes")},
        {61221, QStringLiteral("Paramètres")},
        {61327, QStringLiteral("Annuler")},
        {61277, QStringLiteral("Attention : vos paramètres ont été modifiés.\n\nVoulez-vous les "
                               "enregistrer ?")},
    };
    // An unknown id gives an empty string.
    return texts.value(id);
}

QString FromWindows1252(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Conversion stops at the first NUL byte: the bytes "A", 0, "B" give "A".
        if (byte == 0) {
            break;
        }
        result.append(byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80])
                                                  : QChar(byte));
    }
    return result;
}

bool ToWindows1252(const QString& text, std::string& out, QString* refused) {
    out.clear();
    std::string converted;
    converted.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        int byte = -1;
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            byte = unit;
        } else {
            // A unit found at index i of the table gives byte 0x80 + i; a unit found nowhere keeps
            // -1.
            for (int i = 0; i < 32; ++i) {
                if (kHighControls[i] == unit) {
                    byte = 0x80 + i;
                    break;
                }
            }
        }
        // U+0000 is refused along with unmapped units, since its byte 0 would end the text when
        // read back.
        if (byte <= 0) {
            if (refused != nullptr) {
                *refused = c;
            }
            return false;
        }
        converted.push_back(static_cast<char>(byte));
    }
    // Building into `converted` and moving it only at the end is what keeps the cleared `out`
    // empty on any refusal.
    out = std::move(converted);
    return true;
}

}  // namespace ondapost::ui
