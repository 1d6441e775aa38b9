/*
 * Quotes a refused character in a message: as itself when its Unicode category shows it on its
 * own, otherwise as its code point, written "U+" followed by at least four uppercase hex digits.
 */
#include "app/fields/refused_character.h"

#include <QList>

#include "app/strings.h"

namespace ondapost::app {
namespace {

// These categories are invisible or change the text around them: controls, format characters,
// surrogates, private-use and unassigned code points, separators and combining marks.
bool ShowsItself(char32_t code) {
    switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return false;
        default:
            return true;
    }
}

}  // namespace

QString ShownCharacter(const QString& character) {
    const QList<uint> codes = character.toUcs4();
    if (codes.size() != 1)
        return character;  // not one character: nothing to tell apart
    const char32_t code = codes.front();
    if (ShowsItself(code))
        return character;
    // Example: 0x202E is formatted as "U+202e" and toUpper makes it "U+202E"; 0x0A gives "U+000A".
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString UnsupportedCharacterText(const QString& character) {
    return Text(ids::kUnsupportedCharacter).arg(ShownCharacter(character));
}

}  // namespace ondapost::app
