// A check's refusal of a field: the warning box first, then the focus on the field; a text
// with a character Windows-1252 cannot hold is refused naming it, and nothing is read.
#include "app/fields/field_refusal.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "app/language.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"

namespace ondapost::app {
namespace {

enum class Field { First, Second };

// One log for the person and the form, so the order of the box and the focus shows.
class Recorder : public Person {
  public:
    BoxAnswer MessageBox(const QString& text, BoxIcon icon, BoxButtons buttons) override {
        events.append(QStringLiteral("box ") + text);
        EXPECT_EQ(icon, BoxIcon::Warning);
        EXPECT_EQ(buttons, BoxButtons::Ok);
        return BoxAnswer::Ok;
    }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}

    QString Field(app::Field field) const { return field == Field::First ? first : second; }
    void Focus(app::Field field) {
        events.append(field == Field::First ? QStringLiteral("focus first")
                                            : QStringLiteral("focus second"));
    }

    QString first;
    QString second;
    QStringList events;
};

TEST(FieldRefusal, WarnsThenFocusesTheField) {
    ResetLanguageForTesting();
    Recorder recorder;
    EXPECT_FALSE(RefuseField(recorder, recorder, Field::Second, Text(ids::kBadEmail)));
    EXPECT_EQ(recorder.events, QStringList({QStringLiteral("box ") + Text(ids::kBadEmail),
                                            QStringLiteral("focus second")}));

    // A caller that moves the focus itself gets the field back, after the box.
    recorder.events.clear();
    EXPECT_EQ(RefuseField(recorder, Field::First, QStringLiteral("why")), Field::First);
    EXPECT_EQ(recorder.events, QStringList({QStringLiteral("box why")}));
}

TEST(FieldRefusal, ReadsWindows1252TextAndRefusesAnyOther) {
    ResetLanguageForTesting();
    Recorder recorder;
    recorder.first = QString::fromUtf8("Jos\u00e9 \u20ac");
    std::string out = "before";
    EXPECT_TRUE(ReadFieldText(recorder, recorder, Field::First, &out));
    EXPECT_EQ(out, "Jos\xe9 \x80");
    EXPECT_TRUE(recorder.events.isEmpty());

    recorder.second = QString::fromUtf8("\u0141ukasz");
    EXPECT_FALSE(ReadFieldText(recorder, recorder, Field::Second, &out));
    EXPECT_EQ(out, "Jos\xe9 \x80");
    EXPECT_EQ(
        recorder.events,
        QStringList({QStringLiteral("box ") + UnsupportedCharacterText(QString::fromUtf8("\u0141")),
                     QStringLiteral("focus second")}));
}

}  // namespace
}  // namespace ondapost::app
