// What one edit of a field (a key typed, a text pasted or dropped) may put into it. Every
// character must have a Windows-1252 form, the character set of everything the program stores
// and sends; and the text stays within the field's limit. An edit is never cut or changed
// without the person being told: a refused character is named, and a paste longer than the
// room left inserts what fits and says that the rest was left out.
#pragma once

#include <QString>

namespace ondapost::app {

// How a field counts its text against its limit.
enum class FieldCount {
    Characters,  // every character
    Number,      // a telephone number: spaces, dots and dashes do not count
};

struct FieldRule {
    int limit = -1;  // counted characters at most; none when negative
    FieldCount count = FieldCount::Characters;
    // Any character goes in, not only those with a Windows-1252 form (the message field of a
    // provider account, whose texts go out in UCS-2 when they must).
    bool anyCharacter = false;
};

// The length of `text` as `count` counts it.
int CountedLength(const QString& text, FieldCount count);

// The outcome of one edit.
struct FieldEdit {
    enum class Outcome {
        Whole,      // taken as it is
        Shortened,  // only the beginning of what was inserted fitted
        Refused,    // nothing of it: the field keeps its text
    };
    Outcome outcome = Outcome::Whole;
    QString text;    // what the field holds now
    int cursor = 0;  // where its cursor stands
    QString notice;  // what the person is told; empty for a whole edit
};

// Reviews the edit that turned `before` into `after`, the cursor then at `cursor` (just after
// what was inserted). What was inserted is found between the parts both texts share. Removing
// text is always taken, even when the field was already over its limit (a limit lowered since,
// or a longer text the program put there): it is never cut.
FieldEdit ReviewFieldEdit(const QString& before, const QString& after, int cursor,
                          const FieldRule& rule);

// The notice of a character refused for want of a Windows-1252 form.
QString RefusedCharacterNotice(const QString& character);

}  // namespace ondapost::app
