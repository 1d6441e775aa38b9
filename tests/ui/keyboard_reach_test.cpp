// Every page and dialog walked from the keyboard: each control a person works with takes the
// focus from Tab, is met by walking the Tab chain from the first control round to it again,
// and has a name for assistive technology (its own, its label's or its text); each button has
// an accelerator (Alt and an underlined letter) that no other control shown beside it shares;
// in French and in English.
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
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/program.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "data/userdata/send_report.h"
#include "data/userdata/user_data_path.h"
#include "ui/about_box.h"
#include "ui/account/account_dialog.h"
#include "ui/account/creation_mode_dialog.h"
#include "ui/account/identification_dialog.h"
#include "ui/journal/batch_detail_dialog.h"
#include "ui/journal/journal_page.h"
#include "ui/main_frame.h"
#include "ui/navigation_tree.h"
#include "ui/recipients/group_editor_dialog.h"
#include "ui/recipients/import_preview_dialog.h"
#include "ui/recipients/recipient_dialog.h"
#include "ui/recipients/recipient_pages.h"
#include "ui/recipients/recipient_selection_dialog.h"
#include "ui/send/send_options_dialog.h"
#include "ui/send/send_sheet.h"
#include "ui/settings/provider_account_box.h"
#include "ui/settings/settings_page.h"
#include "ui/support/source_runtime_files.h"
#include "ui/widget_person.h"
#include "ui_journal_page.h"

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

// The accelerator a text gives its control: the character after a lone '&', in upper case
// (Alt+E and Alt+e are one key); none without one ("&&" shows an ampersand).
QString Accelerator(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) != QLatin1Char('&'))
            continue;
        if (text.at(at + 1) != QLatin1Char('&'))
            return text.at(at + 1).toUpper();
        ++at;
    }
    return QString();
}

// A button that must carry an accelerator: one whose text has a letter, but not a standard
// button of a box, whose text is the toolkit's. A picture button has a name only, and a
// symbol is a picture too: the journal's "+" underlined would read as "±".
bool NeedsAccelerator(const QAbstractButton* button) {
    const QString text = button->text();
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return false;
    const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    return box == nullptr ||
           box->standardButton(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::NoButton;
}

struct AcceleratorOwner {
    QString key;
    QString who;
};

// Every accelerator Alt may reach in `top` now: its buttons, labels naming a buddy, group
// box titles, tabs and the titles of its menu bar; with `enabledOnly`, those of enabled
// controls only.
std::vector<AcceleratorOwner> ShownAccelerators(QWidget* top, bool enabledOnly) {
    std::vector<AcceleratorOwner> owners;
    const auto add = [&](const QWidget* widget, const QString& text, const QString& who) {
        const QString key = Accelerator(text);
        if (!key.isEmpty() && widget->isVisibleTo(top) && (!enabledOnly || widget->isEnabled()))
            owners.push_back({key, who});
    };
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (InsideAControl(widget, top))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text(), Describe(button));
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label, label->text(), Describe(label));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group, group->title(), Describe(group));
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs, tabs->tabText(tab), Describe(tabs) + QStringLiteral(" tab %1").arg(tab));
        }
    }
    if (auto* window = qobject_cast<QMainWindow*>(top); window && window->menuWidget()) {
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->isVisible() && (!enabledOnly || menu->isEnabled()))
                add(window->menuBar(), menu->text(), QStringLiteral("menu ") + menu->text());
        }
    }
    return owners;
}

// Two owners of one accelerator, as "A and B share Alt+K".
QStringList SharedAccelerators(const std::vector<AcceleratorOwner>& owners) {
    std::map<QString, QStringList> byKey;
    for (const AcceleratorOwner& owner : owners)
        byKey[owner.key].append(owner.who);
    QStringList shared;
    for (const auto& [key, who] : byKey) {
        if (who.size() > 1)
            shared.append(who.join(QStringLiteral(" and ")) + QStringLiteral(" share Alt+") + key);
    }
    return shared;
}

// What fails in `top`: a button without an accelerator, an accelerator two shown controls
// share.
QStringList AcceleratorProblems(QWidget* top) {
    QStringList problems;
    for (QWidget* control : ShownControls(top)) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (button != nullptr && NeedsAccelerator(button) && Accelerator(button->text()).isEmpty())
            problems.append(Describe(control) + QStringLiteral(" \"") + button->text() +
                            QStringLiteral("\" has no accelerator"));
    }
    for (QGroupBox* group : top->findChildren<QGroupBox*>()) {
        if (group->isCheckable() && group->isVisibleTo(top) &&
            Accelerator(group->title()).isEmpty())
            problems.append(Describe(group) + QStringLiteral(" has no accelerator"));
    }
    problems.append(SharedAccelerators(ShownAccelerators(top, false)));
    return problems;
}

void ExpectReachable(QWidget* top, const char* what) {
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top)) << what;
    QCoreApplication::processEvents();
    QStringList problems = KeyboardProblems(top);
    problems.append(AcceleratorProblems(top));
    EXPECT_TRUE(problems.isEmpty())
        << what << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
}

// While an exchange runs, the page and the tree are disabled and the status bar's cancel
// button is what works: it has an accelerator, and no enabled control shares it.
void ExpectCancelReachable(CMainFrame& frame, const char* what) {
    frame.SetNavigationEnabled(false);
    frame.ShowProgressPanes(50, true);
    QCoreApplication::processEvents();
    const auto* cancel = frame.findChild<QPushButton*>(QStringLiteral("statusCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(Accelerator(cancel->text()).isEmpty())
        << what << ": " << cancel->text().toStdString();
    const QStringList shared = SharedAccelerators(ShownAccelerators(&frame, true));
    EXPECT_TRUE(shared.isEmpty()) << what << " during an exchange:\n  "
                                  << shared.join(QStringLiteral("\n  ")).toStdString();
    frame.ShowProgressPanes(-1, false);
    frame.SetNavigationEnabled(true);
    QCoreApplication::processEvents();
}

// A group send of two messages in the journal, so that its line shows the "+" button.
void WriteGroupSend() {
    SendReportFile report;
    ASSERT_TRUE(report.CreateSendReport(kSendReportFileName));
    for (const char* member : {"AMIS (A B)", "AMIS (C D)"}) {
        SendReportEntry& entry = report.Current();
        entry = SendReportEntry{};
        entry.journalNumber = report.ReserveSlot();
        entry.batchNumber = 1;
        entry.messageRef = 1000 + entry.journalNumber;
        entry.state = 1;
        std::snprintf(entry.recipientLabel, sizeof entry.recipientLabel, "%s", member);
        std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "+33611111111");
        std::snprintf(entry.messageText, sizeof entry.messageText, "Bonjour");
        ASSERT_TRUE(report.AppendReport());
    }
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
        WriteGroupSend();
        if (GetParam() == app::kLanguageEnglish) {
            EXPECT_TRUE(app::SwitchLanguage(app::kLanguageEnglish));
        }
    }
    ~KeyboardReachTest() override {
        std::filesystem::remove(UserDataPath(kSendReportFileName));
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
                const std::string tabbed = what + ", tab " + std::to_string(tab);
                ExpectReachable(&frame, tabbed.c_str());
                ExpectCancelReachable(frame, tabbed.c_str());
            }
        } else {
            if (auto* journal = dynamic_cast<JournalPage*>(frame.page(PageIndex::Journal));
                journal != nullptr && index == static_cast<int>(PageIndex::Journal)) {
                journal->form().journalList->selectRow(0);  // the group send: "+" shows
                ASSERT_TRUE(journal->form().plusButton->isVisibleTo(&frame));
            }
            ExpectReachable(&frame, what.c_str());
            ExpectCancelReachable(frame, what.c_str());
        }
        if (auto* settings = dynamic_cast<SettingsPage*>(frame.settingsPage());
            settings != nullptr && index == static_cast<int>(PageIndex::Settings)) {
            // A provider's account: its fields instead of the operator's controls.
            settings->providerBox()->setChecked(true);
            emit settings->providerBox()->clicked(true);
            QCoreApplication::processEvents();
            ExpectReachable(&frame, "settings page, provider's account");
            settings->Reload();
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
        {"import preview",
         [] {
             auto* preview = new ImportPreviewDialog(nullptr);
             app::ImportItem item;
             item.verdict = app::ImportVerdict::Add;
             item.lastName = QStringLiteral("Dupont");
             item.mobile = QStringLiteral("+33612345678");
             preview->Show(app::ImportPlan{{item}});
             return preview;
         }},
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
