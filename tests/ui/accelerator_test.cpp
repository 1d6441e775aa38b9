// The accelerator added to a string table text where a control shows it.
#include "ui/accelerator.h"

#include <gtest/gtest.h>

#include <QString>

namespace ondapost::ui {
namespace {

TEST(WithAccelerator, MarksTheChosenLetterAndKeepsTheTextsOwnAmpersands) {
    struct Case {
        const char* text;
        char16_t letter;
        const char* shown;
    };
    const Case cases[] = {
        {"Annuler", u'A', "&Annuler"},
        {"Cancel", u'c', "&Cancel"},    // either case
        {"Annuler", u'n', "A&nnuler"},  // the first of two
        {"Annuler", u'z', "&Annuler"},  // not in the text: its first letter
        {"Pierre & fils", u'f', "Pierre && &fils"},
        {"& Cie", u'&', "&& &Cie"},  // an ampersand is no letter
        {"...", u'a', "..."},        // nothing to mark
        {"", u'a', ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithAccelerator(QString::fromUtf8(c.text), QChar(c.letter)),
                  QString::fromUtf8(c.shown))
            << c.text;
    }
}

}  // namespace
}  // namespace ondapost::ui
