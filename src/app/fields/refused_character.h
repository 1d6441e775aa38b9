// Quoting a character the program cannot take. A right-to-left override, a joiner, a combining
// mark or a control character quoted as itself would be invisible or would scramble the text
// around it: such characters are shown by their code ("U+202E").
#pragma once

#include <QString>

namespace ondapost::app {

// `character` (one character, possibly two UTF-16 units) as a message may quote it.
QString ShownCharacter(const QString& character);

// kUnsupportedCharacter, the refusal of a field holding `character`, which has no Windows-1252
// form.
QString UnsupportedCharacterText(const QString& character);

}  // namespace ondapost::app
