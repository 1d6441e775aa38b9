// What one edit of a field may put into it: Windows-1252 characters only, within the field's
// limit (a telephone number's counted without its spaces, dots and dashes), a paste longer
// than the room inserting what fits; how a refused character is quoted; and typed numbers
// with their separators read by the number rules.
#include "app/fields/field_edit.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"
#include "app/language.h"
#include "app/support/qstring_printer.h"
#include "data/numbers/numbers.h"
#include "data/xml/xml_tree.h"
#include "platform/text_1252.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

using Outcome = FieldEdit::Outcome;

// Reads the file's literals as UTF-8, so their accented letters and symbols become the intended
// characters.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Types `text` key by key at the end of `field`; the field's text afterwards and every notice.
QString TypeInto(QString field, const QString& text, const FieldRule& rule, QStringList* notices) {
    // Each key is reviewed as an edit from the current text to that text plus one character, with
    // the cursor at the new end. A refused key leaves `field` as it was, so later keys are still
    // tried.
    for (const QChar c : text) {
        const QString after = field + c;
        const FieldEdit edit = ReviewFieldEdit(field, after, static_cast<int>(after.size()), rule);
        if (!edit.notice.isEmpty())
            notices->append(edit.notice);
        field = edit.text;
    }
    return field;
}

TEST(FieldEdit, ANumberTypedAsPeopleWriteItFitsItsSixteenCharacters) {
    // Counted as a number, blanks, dots and dashes do not count, but the plus does: "+33 6 12 34
    // 56 78" counts 12 of its 17 characters.
    const FieldRule number{16, FieldCount::Number};
    QStringList notices;
    EXPECT_EQ(TypeInto({}, U("+33 6 12 34 56 78"), number, &notices), U("+33 6 12 34 56 78"));
    EXPECT_EQ(TypeInto({}, U("06.12.34.56.78"), number, &notices), U("06.12.34.56.78"));
    EXPECT_EQ(TypeInto({}, U("06-12-34-56-78"), number, &notices), U("06-12-34-56-78"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(CountedLength(U("+33 6 12 34 56 78"), FieldCount::Number), 12);
    EXPECT_EQ(CountedLength(U("+33 6 12 34 56 78"), FieldCount::Characters), 17);

    // Counted as plain characters, the same number loses its last digit: the fault the
    // number's own count mends; and that digit is never dropped unsaid.
    const QString cut =
        TypeInto({}, U("+33 6 12 34 56 78"), {16, FieldCount::Characters}, &notices);
    // Counted as plain characters, the 17th key "8" overflows the 16 and is refused, with a single
    // notice.
    EXPECT_EQ(cut, U("+33 6 12 34 56 7"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], U("Ce champ peut contenir 16 caractères au plus.\nLe caractère « 8 » "
                            "n'a pas été ajouté."));

    // A 17th digit is refused and said; a blank, a dot or a dash still goes in.
    notices.clear();
    // "+3361234567890123" has 17 counted characters. Its last "3" is refused, leaving 16.
    const QString full = TypeInto({}, U("+3361234567890123"), number, &notices);
    EXPECT_EQ(full, U("+336123456789012"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(
        notices[0].startsWith(U("Un numéro peut compter 16 caractères au plus, espaces, "
                                "points et tirets non compris.\n")))
        << notices[0].toStdString();
    // Separators still go in after a full number and add no notice, so the count stays at one.
    EXPECT_EQ(TypeInto(full, U(" .-"), number, &notices), full + U(" .-"));
    EXPECT_EQ(notices.size(), 1);
}

// One reviewed edit: the text before and after it, the cursor after the insertion, and the rule,
// then the expected outcome, text, cursor and a piece of the notice.
struct EditCase {
    const char* name;
    QString before;
    QString after;
    int cursor;
    FieldRule rule;
    Outcome outcome;
    QString text;
    int textCursor;
    const char* notice;  // a part of the notice ("" for none)
};

TEST(FieldEdit, EditsAreTakenShortenedOrRefusedAndSaySo) {
    const QString forty(40, u'x');
    const FieldRule twenty{20, FieldCount::Characters};
    // Two traces. In "a paste in the middle", the cursor 6 shows "XYZ" was inserted after "abc".
    // The limit of 8 leaves room for 2, so "XY" goes in, the cursor lands at 5, and 1 of 3 is left
    // out. In the selection case, "1234" replaces "cde", leaving "abfgh" at 5 characters. The room
    // of 3 takes "123", and 1 of 4 is left out.
    const EditCase cases[] = {
        {"within the limit", U("abc"), U("abcd"), 4, twenty, Outcome::Whole, U("abcd"), 4, ""},
        {"no limit", forty, forty + forty, 80, {}, Outcome::Whole, forty + forty, 80, ""},
        {"a long paste keeps its beginning",
         {},
         forty,
         40,
         twenty,
         Outcome::Shortened,
         QString(20, u'x'),
         20,
         "Caractères laissés de côté : 20 sur 40."},
        {"a paste in the middle",
         U("abcdef"),
         U("abcXYZdef"),
         6,
         {8},
         Outcome::Shortened,
         U("abcXYdef"),
         5,
         "1 sur 3"},
        {"a paste into a full field", QString(20, u'a'), QString(20, u'a') + U("bc"), 22, twenty,
         Outcome::Refused, QString(20, u'a'), 20, "Le texte collé n'a pas été ajouté."},
        {"a selection replaced: its room counts",
         U("abcdefgh"),
         U("ab1234fgh"),
         6,
         {8},
         Outcome::Shortened,
         U("ab123fgh"),
         5,
         "1 sur 4"},
        {"removing from a text over the limit",
         U("abcdefghij"),
         U("abcdefghi"),
         9,
         {5},
         Outcome::Whole,
         U("abcdefghi"),
         9,
         ""},
        {"adding to a text over the limit",
         U("abcdefghij"),
         U("abcdefghijk"),
         11,
         {5},
         Outcome::Refused,
         U("abcdefghij"),
         10,
         "« k »"},
        {"a number's separators never count",
         U("0612345678901234"),
         U("0612345678901234 "),
         17,
         {16, FieldCount::Number},
         Outcome::Whole,
         U("0612345678901234 "),
         17,
         ""},
        {"a pasted number keeps its first sixteen digits",
         {},
         U("06.12.34.56.78.90.12.34.56"),
         26,
         {16, FieldCount::Number},
         Outcome::Shortened,
         U("06.12.34.56.78.90.12.34."),
         24,
         "2 sur 26"},
        {"a character Windows-1252 lacks",
         U("Bonjour"),
         U("Bonjour ✓"),
         9,
         {},
         Outcome::Refused,
         U("Bonjour"),
         7,
         "Le caractère « ✓ » ne peut pas être envoyé par SMS : il n'a pas été accepté."},
        {"a paste with one such character goes whole or not at all",
         U("ab"),
         U("ab12\u202E34"),
         7,
         {},
         Outcome::Refused,
         U("ab"),
         2,
         "« U+202E »"},
        {"NUL", {}, QString(QChar(0)), 1, {}, Outcome::Refused, {}, 0, "« U+0000 »"},
    };
    // Each case goes through ReviewFieldEdit on its own. The name labels any failure.
    for (const EditCase& c : cases) {
        const FieldEdit edit = ReviewFieldEdit(c.before, c.after, c.cursor, c.rule);
        EXPECT_EQ(edit.outcome, c.outcome) << c.name;
        EXPECT_EQ(edit.text, c.text) << c.name;
        EXPECT_EQ(edit.cursor, c.textCursor) << c.name;
        // An empty `notice` demands no notice at all. Otherwise only containment is checked, so
        // each case pins one piece of the text.
        if (*c.notice == '\0') {
            EXPECT_TRUE(edit.notice.isEmpty()) << c.name << ": " << edit.notice.toStdString();
        } else {
            EXPECT_TRUE(edit.notice.contains(U(c.notice)))
                << c.name << ": " << edit.notice.toStdString();
        }
    }
}

TEST(FieldEdit, AHundredThousandPastedCharactersLeaveTheMessageFull) {
    const QString pasted(100000, u'a');
    const QString before = U("Bonjour ");
    // With a limit of 500, "Bonjour " takes 8, so 492 pasted characters go in and 99508 of 100000
    // are left out. The message ends exactly full.
    const FieldEdit edit =
        ReviewFieldEdit(before, before + pasted, static_cast<int>(before.size() + pasted.size()),
                        {500, FieldCount::Characters});
    EXPECT_EQ(edit.outcome, Outcome::Shortened);
    EXPECT_EQ(edit.text.size(), 500);
    EXPECT_TRUE(edit.text.startsWith(before));
    EXPECT_EQ(edit.notice, U("Ce champ peut contenir 500 caractères au plus.\nSeul le début du "
                             "texte collé a été ajouté. Caractères laissés de côté : 99508 sur "
                             "100000."));
}

TEST(FieldEdit, TheNoticesHaveTheirEnglishTexts) {
    // The language is global state, so it is reset before and after and the module folder is
    // cleared, leaving the other tests on the French texts.
    ResetLanguageForTesting();
    SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    // The switch must succeed before any notice is built, since the notices are made in the
    // current language.
    ASSERT_TRUE(SwitchLanguage(9));
    const FieldEdit number = ReviewFieldEdit(U("1234567890123456"), U("12345678901234567"), 17,
                                             {16, FieldCount::Number});
    EXPECT_EQ(number.notice, U("A number may hold at most 16 characters, not counting spaces, "
                               "dots and dashes.\nThe character “7” was not added."));
    // Pasting "abcd" into an empty field limited to 3 keeps "abc" and leaves out 1 of 4.
    const FieldEdit paste = ReviewFieldEdit({}, U("abcd"), 4, {3});
    EXPECT_EQ(paste.notice, U("This field may hold at most 3 characters.\nOnly the beginning of "
                              "the pasted text was added. Characters left out: 1 of 4."));
    // "abc" already fills the 3 characters, so the pasted "de" is refused whole.
    EXPECT_EQ(ReviewFieldEdit(U("abc"), U("abcde"), 5, {3}).notice,
              U("This field may hold at most 3 characters.\nThe pasted text was not added."));
    EXPECT_EQ(RefusedCharacterNotice(U("\u202E")),
              U("The character “U+202E” cannot be sent by SMS: it was not accepted."));
    ResetLanguageForTesting();
    SetLanguageModuleFolder(QString());
}

TEST(RefusedCharacter, InvisibleAndControlCharactersShowByTheirCode) {
    const struct {
        QString character;
        QString shown;
    } cases[] = {
        {U("\u202E"), U("U+202E")},  // right-to-left override
        {U("\u200F"), U("U+200F")},  // right-to-left mark
        {U("\u2067"), U("U+2067")},  // right-to-left isolate
        {U("\u200B"), U("U+200B")},  // zero width space
        {U("\u200D"), U("U+200D")},  // zero width joiner
        {U("\u0301"), U("U+0301")},  // combining acute accent
        {U("\uFE0F"), U("U+FE0F")},  // variation selector
        {U("\u2028"), U("U+2028")},  // line separator
        {U("\u202F"), U("U+202F")},  // narrow no-break space
        {QString(QChar(0)), U("U+0000")},
        {U("\u0007"), U("U+0007")},
        {U("\U000E0041"), U("U+E0041")},  // tag letter
        {U("✓"), U("✓")},
        {U("€"), U("€")},
        {U("😀"), U("😀")},
    };
    // Invisible, combining, separator and control characters show by their U+ code. Visible ones,
    // including the emoji, show as themselves.
    for (const auto& c : cases) {
        EXPECT_EQ(ShownCharacter(c.character), c.shown) << c.shown.toStdString();
    }
    // The box quotes the code, never the raw override character, so it cannot reorder the message
    // text around it.
    const QString box = UnsupportedCharacterText(U("\u202E"));
    EXPECT_FALSE(box.contains(QChar(0x202E)));
    EXPECT_EQ(box, U("Ce champ contient un caractère qui ne peut pas être enregistré : « U+202E "
                     "».\nVeuillez le remplacer."));
}

TEST(TypedNumber, SeparatorsBetweenDigitsGoBeforeTheNumberRules) {
    CXMLTree countries;
    // The country data comes from the shipped runtime folder. NormalizeTypedNumber checks against
    // it with "33" as the code.
    ASSERT_TRUE(countries.LoadFile(SHIPPED_RUNTIME_FOLDER "/Operators.sms"));
    const struct {
        const char* typed;  // Windows-1252
        int result;
        const char* number;
    } cases[] = {
        {"+33 6 12 34 56 78", kNumberValid, "+33612345678"},
        {"06.12.34.56.78", kNumberValid, "+33612345678"},
        {"06-12-34-56-78", kNumberValid, "+33612345678"},
        {"06 - 12 . 34 56 78", kNumberValid, "+33612345678"},
        {"06\xA0"
         "12\xA0"
         "34\xA0"
         "56\xA0"
         "78",
         kNumberValid, "+33612345678"},
        {"+44 7911-123456", kNumberValid, "+447911123456"},
        {"-0612345678", kNumberInvalid, "-0612345678"},
        {"0612345678-", kNumberInvalid, "0612345678-"},
        {"+.33612345678", kNumberInvalid, "+.33612345678"},
        {"06/12/34/56/78", kNumberInvalid, "06/12/34/56/78"},
        {"05.12.34.56.78", kNumberNotMobile, "05.12.34.56.78"},
    };
    for (const auto& c : cases) {
        std::string number = c.typed;
        std::string code;
        // Blanks, dots, dashes and no-break spaces between digits are stripped before the number
        // rules run. A separator at the start or end, one after the plus, or a slash leaves the
        // number invalid and unchanged. "05..." is a valid form but not a mobile.
        EXPECT_EQ(NormalizeTypedNumber(&number, &code, &countries, "33", true), c.result)
            << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
    }
}

TEST(TextBoundary, EveryByteBecomesItsWindows1252Character) {
    // All 256 byte values in order, so each index in the decoded text equals its byte value.
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x41], QChar(u'A'));
    EXPECT_EQ(text[0x80], QChar(u'\u20AC'));  // "€"
    EXPECT_EQ(text[0x81], QChar(u'\u0081'));  // undefined in Windows-1252: the control
    EXPECT_EQ(text[0x9C], QChar(u'\u0153'));  // "œ"
    EXPECT_EQ(text[0xE9], QChar(u'\u00E9'));  // "é"
    // The Qt-side decoding must agree with the platform's UTF-8 conversion for every byte.
    EXPECT_EQ(text, QString::fromUtf8(QByteArray::fromStdString(platform::Windows1252ToUtf8(all))));
    std::string back;
    ASSERT_TRUE(ToWindows1252(text.mid(1), &back));  // NUL is refused on the way back
    // The other 255 bytes, 0x81 included, must come back exactly as they went out.
    EXPECT_EQ(back, all.substr(1));
}

}  // namespace
}  // namespace ondapost::app
