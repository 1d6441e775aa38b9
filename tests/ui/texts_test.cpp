// The conversion between Qt strings and Windows-1252 at the widget boundary.
#include "ui/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace ondapost::ui {
namespace {

// Each case converts bytes to text and the text back to the same bytes; 0x80, 0x9C and 0x92 lie
// where Windows-1252 differs from Latin-1.
TEST(Windows1252Test, ConvertsEveryByteBothWays) {
    struct Case {
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {"abc", QStringLiteral("abc")},
        {"\xE9t\xE9", QStringLiteral("été")},
        {"\x80", QStringLiteral("€")},
        {"\x9C\x92", QStringLiteral("œ’")},
        {"\xFF", QStringLiteral("ÿ")},
        {"\x81", QString(QChar(0x81))},  // undefined in Windows-1252: kept as the control
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromWindows1252(c.bytes), c.text) << c.bytes;
        // Starts empty for each case, so the check covers only this conversion's output.
        std::string back;
        EXPECT_TRUE(ToWindows1252(c.text, back)) << c.bytes;
        EXPECT_EQ(back, c.bytes);
    }
}

// Text with any character that has no Windows-1252 byte, NUL included, fails to convert.
TEST(Windows1252Test, RefusesCharactersWithoutAWindows1252Form) {
    for (const QString& text : {QStringLiteral("Łódź"), QStringLiteral("a\u20BDb"),
                                QStringLiteral("smile 😀"), QString(QChar(0))}) {
        // Pre-filled so the check shows that a failure empties the output rather than leaving old
        // contents.
        std::string out = "left over";
        QString refused;
        EXPECT_FALSE(ToWindows1252(text, out, &refused)) << text.toStdString();
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(refused.isEmpty());
    }
}

}  // namespace
}  // namespace ondapost::ui
