// Every page and dialog walked from the keyboard: each control a person works with takes the
// focus from Tab, is met by walking the Tab chain from the first control round to it again,
// and has a name for assistive technology (its own, its label's or its text), in French and in
// English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/program.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "ui/about_box.h"
#include "ui/account/account_dialog.h"
#include "ui/account/creation_mode_dialog.h"
#include "ui/account/identification_dialog.h"
#include "ui/journal/batch_detail_dialog.h"
#include "ui/main_frame.h"
#include "ui/navigation_tree.h"
#include "ui/recipients/group_editor_dialog.h"
#include "ui/recipients/recipient_dialog.h"
#include "ui/recipients/recipient_pages.h"
#include "ui/recipients/recipient_selection_dialog.h"
#include "ui/send/send_options_dialog.h"
#include "ui/send/send_sheet.h"
#include "ui/settings/settings_page.h"
#include "ui/support/source_runtime_files.h"
#include "ui/widget_person.h"

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

// Widgets that are parts of a larger control (a combo box's list, a spin box's edit, a
// table's corner button or headers, a tab bar's scroll buttons): the larger one is the control.
bool InsideAControl(const QWidget* widget, const QWidget* top) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != top;
         up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QTabBar*>(up) ||
            qobject_cast<const QCalendarWidget*>(up) || qobject_cast<const QLineEdit*>(up))
            return true;
    }
    return false;
}

bool IsControl(const QWidget* widget) {
    if (qobject_cast<const QHeaderView*>(widget) || qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

QString Describe(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// The controls of `top` a person sees now.
std::vector<QWidget*> ShownControls(QWidget* top) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (IsControl(widget) && widget->isVisibleTo(top) && !InsideAControl(widget, top))
            controls.push_back(widget);
    }
    return controls;
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr
               ? QString()
               : accessible->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed();
}

// The controls Tab meets from the first one in the chain until it comes back; a control that
// keeps Tab for itself ends the walk.
std::set<QWidget*> WalkTheTabChain(QWidget* top, std::size_t reachable, QStringList* problems) {
    std::set<QWidget*> met;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // The first widget of the chain that Tab would give the focus to.
    QWidget* first = top->nextInFocusChain();
    while (first != top && !((first->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                             first->isVisibleTo(top) && first->isEnabled()))
        first = first->nextInFocusChain();
    if (first != top)
        first->setFocus(Qt::TabFocusReason);
    first = QApplication::focusWidget();
    if (first == nullptr) {
        problems->append(QStringLiteral("nothing takes the focus"));
        return met;
    }
    for (int step = 0; step < 500; ++step) {
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr)
            break;
        if (!met.insert(now).second)
            break;  // round again
        QTest::keyClick(now, Qt::Key_Tab);
        if (QApplication::focusWidget() == now && reachable > 1) {
            problems->append(Describe(now) + QStringLiteral(" keeps Tab for itself"));
            break;
        }
    }
    return met;
}

// What fails in `top`: a control without a name, one Tab cannot reach, one Tab never meets.
QStringList KeyboardProblems(QWidget* top) {
    QStringList problems;
    const std::vector<QWidget*> controls = ShownControls(top);
    std::size_t reachable = 0;
    for (QWidget* control : controls) {
        if ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && control->isEnabled())
            ++reachable;
    }
    const std::set<QWidget*> met = WalkTheTabChain(top, reachable, &problems);
    for (QWidget* control : controls) {
        if (AccessibleName(control).isEmpty())
            problems.append(Describe(control) + QStringLiteral(" has no accessible name"));
        // An unchecked radio button of a group is reached with the arrow keys from the
        // checked one, as everywhere.
        const auto* radio = qobject_cast<QRadioButton*>(control);
        if (radio != nullptr && !radio->isChecked() && radio->autoExclusive())
            continue;
        if ((control->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            problems.append(Describe(control) +
                            QStringLiteral(" does not take the focus from Tab (%1)")
                                .arg(static_cast<int>(control->focusPolicy())));
        else if (control->isEnabled() && met.count(control) == 0 &&
                 !(qobject_cast<QAbstractButton*>(control) &&
                   qobject_cast<QAbstractButton*>(control)->autoExclusive()))
            problems.append(Describe(control) + QStringLiteral(" is not met walking Tab"));
    }
    return problems;
}

void ExpectReachable(QWidget* top, const char* what) {
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top)) << what;
    QCoreApplication::processEvents();
    const QStringList problems = KeyboardProblems(top);
    EXPECT_TRUE(problems.isEmpty())
        << what << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
}

class KeyboardReachTest : public ::testing::TestWithParam<int> {
  protected:
    KeyboardReachTest() {
        app::ResetLanguageForTesting();
        app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        person.SetAnswerer([](const QString&, app::BoxIcon, app::BoxButtons buttons) {
            return buttons == app::BoxButtons::YesNo ? app::BoxAnswer::No : app::BoxAnswer::Ok;
        });
        person.SetUrlOpener([](const QUrl&) {});
        EXPECT_TRUE(program.Create());
        AppConfig& config = program.Files().Config();
        std::snprintf(config.userId, sizeof config.userId, "demo");
        std::snprintf(config.password, sizeof config.password, "demo");
        std::snprintf(config.lastName, sizeof config.lastName, "Dupont");
        std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "+33612345678");
        std::snprintf(config.countryCode, sizeof config.countryCode, "33");
        config.transport = 1;
        EXPECT_TRUE(program.Files().SaveConfig());
        if (GetParam() == app::kLanguageEnglish) {
            EXPECT_TRUE(app::SwitchLanguage(app::kLanguageEnglish));
        }
    }
    ~KeyboardReachTest() override {
        app::ResetLanguageForTesting();
        app::SetLanguageModuleFolder(QString());
    }

    WidgetPerson person;
    app::Program program{person, SourceRuntimeFiles()};
    app::SendService send{program.Exchange()};
    SendPageHooks hooks;
};

TEST_P(KeyboardReachTest, EveryPageOfTheMainWindow) {
    CMainFrame frame(program, [this](PageIndex index, QWidget* parent) -> PagePanel* {
        if (index == PageIndex::Settings)
            return new SettingsPage(program, parent);
        if (PagePanel* page = MakeRecipientPage(program, index, parent))
            return page;
        return MakeSendPages(index, parent, program, send, hooks, [] {});
    });
    person.SetWindow(&frame);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();
    for (int index = 0; index < kPageCount; ++index) {
        frame.navigationTree()->Select(index);
        QCoreApplication::processEvents();
        const std::string what = "page " + std::to_string(index);
        if (auto* sheet = dynamic_cast<SendSheet*>(frame.page(static_cast<PageIndex>(index)))) {
            for (int tab = 0; tab < sheet->tabs()->count(); ++tab) {
                sheet->tabs()->setCurrentIndex(tab);
                ExpectReachable(&frame, (what + ", tab " + std::to_string(tab)).c_str());
            }
        } else {
            ExpectReachable(&frame, what.c_str());
        }
    }
    person.SetWindow(nullptr);
}

TEST_P(KeyboardReachTest, EveryDialog) {
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"account", [] { return new AccountDialog(nullptr); }},
        {"creation mode",
         [] { return new CreationModeDialog({QStringLiteral("Modem")}, nullptr); }},
        {"identification",
         [] { return new IdentificationDialog(QStringLiteral("demo"), QString(), nullptr); }},
        {"group send detail", [this] { return new BatchDetailDialog(program, 1, nullptr); }},
        {"group editor", [] { return new GroupEditorDialog(nullptr); }},
        {"recipient", [] { return new RecipientDialog(nullptr); }},
        {"recipient selection", [this] { return new RecipientSelectionDialog(program, nullptr); }},
        {"send options",
         [this] {
             return new SendOptionsDialog(program, app::FreshSendOptions(std::time(nullptr)),
                                          nullptr);
         }},
        {"about", [] { return new AboutBox(nullptr); }},
    };
    for (const auto& [what, make] : dialogs) {
        std::unique_ptr<QDialog> dialog(make());
        ExpectReachable(dialog.get(), what);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardReachTest,
                         ::testing::Values(app::kLanguageFrench, app::kLanguageEnglish),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == app::kLanguageFrench ? "French" : "English";
                         });

}  // namespace
}  // namespace ondapost::ui
