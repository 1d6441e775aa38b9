// The recipients' texts between the person's fields (QString) and the stored records
// (Windows-1252 in fixed fields): refused, never cut or changed silently.
#pragma once

#include <QString>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "app/person.h"

namespace ondapost::app {

// The person's text in Windows-1252. A character it cannot hold is refused: the person is told
// which one (kUnsupportedCharacter) and the result is false.
bool ReadPersonText(Person& person, const QString& text, std::string* out);

// Drops the blanks and tabs that end a text: a name is found again by what the person types,
// which never carries them.
void DropTrailingBlanks(std::string& text);

// The refusal of a text too long for its field: the field's own message (`messageId`), then
// how long it is and how long it may be.
QString TooLongText(int messageId, std::size_t length, std::size_t limit);

// The text of a fixed field, which may lack its NUL.
template <std::size_t N>
std::string FieldString(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// The same text, in place.
template <std::size_t N>
std::string_view FieldView(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

}  // namespace ondapost::app
