/*
 * Decides what one edit of a field keeps. It finds the inserted text by comparing the texts before
 * and after the edit, refuses that text when it holds a character without a Windows-1252 form, and
 * keeps only the beginning that fits when the counted length would pass the limit. Counts and
 * CountedLength apply the Number rule, under which separators are not counted. Each notice pairs
 * LimitSentence with what was left out.
 */
#include "app/fields/field_edit.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"

namespace ondapost::app {
namespace {

constexpr char kContext[] = "FieldEdit";

// Under Number, the separators that IsNumberSeparator names are free; under Characters, every
// UTF-16 unit counts.
bool Counts(QChar c, FieldCount count) {
    return count == FieldCount::Characters || !IsNumberSeparator(c);
}

QString LimitSentence(const FieldRule& rule) {
    if (rule.count == FieldCount::Number)
        return QCoreApplication::translate(kContext,
                                           "Un numéro peut compter %1 caractères au plus, espaces, "
                                           "points et tirets non compris.")
            .arg(rule.limit);
    return QCoreApplication::translate(kContext, "Ce champ peut contenir %1 caractères au plus.")
        .arg(rule.limit);
}

// One character, as a key gives it (a pair of UTF-16 units counts as one).
bool IsOneCharacter(const QString& text) {
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate());
}

}  // namespace

// Counts UTF-16 units, so a character outside the basic plane counts as two.
int CountedLength(const QString& text, FieldCount count) {
    if (count == FieldCount::Characters)
        return static_cast<int>(text.size());
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [count](QChar c) { return Counts(c, count); }));
}

FieldEdit ReviewFieldEdit(const QString& before, const QString& after, int cursor,
                          const FieldRule& rule) {
    FieldEdit edit;
    edit.text = after;
    const qsizetype cursorAt = std::clamp<qsizetype>(cursor, 0, after.size());
    edit.cursor = static_cast<int>(cursorAt);

    // What was inserted lies between the beginning and the end both texts share; the cursor
    // stands at the end of it.
    qsizetype head = 0;
    // The shared head cannot pass the cursor, because the insertion ends at the cursor.
    const qsizetype headBound = std::min({before.size(), after.size(), cursorAt});
    while (head < headBound && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The tail can overlap neither the head in `before` nor the text before the cursor in `after`.
    // Example: before "abc", after "abXc", cursor 3: headBound is 3 and head stops at 2; tailBound
    // is 1 and tail is 1; so inserted is "X".
    const qsizetype tailBound = std::min(before.size() - head, after.size() - cursorAt);
    while (tail < tailBound && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString inserted = after.mid(head, after.size() - tail - head);
    // A pure deletion, or an unchanged text, ends here as a whole edit, even when the field is
    // over its limit.
    if (inserted.isEmpty())
        return edit;

    const auto refuse = [&](const QString& notice) {
        edit.outcome = FieldEdit::Outcome::Refused;
        edit.text = before;
        // The cursor goes back to where the insertion began.
        edit.cursor = static_cast<int>(std::min(head, before.size()));
        edit.notice = notice;
        return edit;
    };
    std::string converted;
    QString character;
    if (!rule.anyCharacter && !ToWindows1252(inserted, &converted, &character))
        return refuse(RefusedCharacterNotice(character));
    // Spaces, dots and dashes typed into a number always go in: they do not count.
    if (rule.limit < 0 || CountedLength(inserted, rule.count) == 0 ||
        CountedLength(after, rule.count) <= rule.limit)
        return edit;

    // The room the rest of the text leaves, and the longest beginning of the insertion that
    // fits in it.
    const int room = rule.limit - CountedLength(after.left(head) + after.right(tail), rule.count);
    // Example: with a limit of 10 and the rest of the text already counting 10, room is 0 and
    // nothing of the insertion goes in.
    if (room <= 0) {
        const QString what =
            IsOneCharacter(inserted)
                ? QCoreApplication::translate(kContext, "Le caractère « %1 » n'a pas été ajouté.")
                      .arg(ShownCharacter(inserted))
                : QCoreApplication::translate(kContext, "Le texte collé n'a pas été ajouté.");
        return refuse(LimitSentence(rule) + QLatin1Char('\n') + what);
    }
    qsizetype fits = 0;
    // The loop stops on the counted character that would be number room+1. Example: room 3,
    // Number, inserted "12 345": '1', '2', ' ' and '3' pass, '4' breaks, so fits is 4 and "12 3"
    // is kept.
    for (int used = 0; fits < inserted.size(); ++fits) {
        if (Counts(inserted[fits], rule.count) && used++ == room)
            break;
    }
    // A character outside the basic plane is never cut in two.
    if (fits > 0 && inserted[fits - 1].isHighSurrogate())
        --fits;
    edit.outcome = FieldEdit::Outcome::Shortened;
    edit.text = after.left(head) + inserted.left(fits) + after.right(tail);
    edit.cursor = static_cast<int>(head + fits);
    // Both figures in the notice are UTF-16 units of the insertion, not counted characters.
    edit.notice = LimitSentence(rule) + QLatin1Char('\n') +
                  QCoreApplication::translate(kContext,
                                              "Seul le début du texte collé a été ajouté. "
                                              "Caractères laissés de côté : %1 sur %2.")
                      .arg(inserted.size() - fits)
                      .arg(inserted.size());
    return edit;
}

// ReviewFieldEdit uses this notice for the first character of an insertion that has no
// Windows-1252 form.
QString RefusedCharacterNotice(const QString& character) {
    return QCoreApplication::translate(
               kContext,
               "Le caractère « %1 » ne peut pas être envoyé par SMS : il n'a pas été accepté.")
        .arg(ShownCharacter(character));
}

}  // namespace ondapost::app
