/*
 * Bridges the person's QString fields and the Windows-1252 records: refused characters are
 * reported, trailing blanks and tabs trimmed, and over-long texts explained.
 */
#include "app/recipients/recipient_text.h"

#include <QCoreApplication>

#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/strings.h"

namespace ondapost::app {

bool ReadPersonText(Person& person, const QString& text, std::string* out) {
    QString refused;
    // On success nothing is shown; on failure the warning names the character ToWindows1252
    // refused.
    if (ToWindows1252(text, out, &refused)) {
        return true;
    }
    person.MessageBox(UnsupportedCharacterText(refused), BoxIcon::Warning, BoxButtons::Ok);
    return false;
}

void DropTrailingBlanks(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
}

// Example: TooLongText(id, 35, 30) gives the field's own message, a blank line, then a sentence
// saying 35 and 30.
QString TooLongText(int messageId, std::size_t length, std::size_t limit) {
    return QCoreApplication::translate(
               "RecipientChecks",
               "%1\n\nLe texte compte %2 caractères ; %3 au plus peuvent être "
               "enregistrés.")
        .arg(Text(messageId))
        .arg(length)
        .arg(limit);
}

}  // namespace ondapost::app
