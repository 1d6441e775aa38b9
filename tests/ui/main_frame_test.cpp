// The main window with the program behind it: menu enabling by account state, progress in
// the status bar, the tree switching pages with the unsaved-settings question, help, and a
// language switch.
#include "ui/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <memory>
#include <vector>

#include "app/language.h"
#include "app/program.h"
#include "app/quitting.h"
#include "app/support/qstring_printer.h"
#include "ui/main_menu.h"
#include "ui/navigation_tree.h"
#include "ui/status_panes.h"
#include "ui/update/banner_row.h"
#include "ui/widget_person.h"

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

using app::BoxAnswer;
using app::BoxButtons;

// A settings page that may hold unsaved edits; it counts what the window asks of it.
class FakeSettingsPage : public SettingsPanel {
  public:
    using SettingsPanel::SettingsPanel;
    // HasChanges reports the public `changes` flag as it stands, so a test marks the page as
    // edited simply by setting that flag.
    bool HasChanges() const override { return changes; }
    // Every call is counted, but `changes` is cleared only when saveSucceeds is true, so a failed
    // save leaves the page still holding edits and the window has to keep it on screen.
    bool Save() override {
        ++saves;
        if (saveSucceeds) {
            changes = false;
        }
        return saveSucceeds;
    }
    // Each Restore is counted and always clears `changes`; it stands for the answer that throws
    // the edits away.
    void Restore() override {
        ++restores;
        changes = false;
    }
    // Reload only counts; the tests read the count to see that the start-up check, or a page made
    // later, read its data.
    void Reload() override { ++reloads; }

    bool changes = false;
    bool saveSucceeds = true;
    int saves = 0;
    int restores = 0;
    int reloads = 0;
};

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
  public:
    // The counter installs itself as an event filter when it is built, so only paints from then on
    // are counted.
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Every event is passed on, so counting never holds back a paint.
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

// At most size minus one bytes are copied into each fixed array, so the final byte is never
// written and a field that was terminated before stays terminated, even for an input that is too
// long.
void SetAccount(AppConfig& config, const char* userId, const char* password) {
    std::strncpy(config.userId, userId, sizeof config.userId - 1);
    std::strncpy(config.password, password, sizeof config.password - 1);
}

class MainFrameTest : public ::testing::Test {
  protected:
    // The order matters: the global quitting and language state are reset first, the answerer and
    // URL opener are hooked in before any box can be asked, and the account is saved before
    // CMainFrame is built, so its start-up check finds an active account.
    MainFrameTest() {
        app::ResetQuittingForTesting();
        app::ResetLanguageForTesting();
        // Records the text and buttons of each question and returns whatever `answer` holds at
        // that moment; a test sets `answer` before it triggers the question.
        person.SetAnswerer([this](const QString& text, app::BoxIcon, BoxButtons buttons) {
            questions.push_back(text);
            askedButtons.push_back(buttons);
            return answer;
        });
        person.SetUrlOpener([this](const QUrl& url) { opened.push_back(url); });
        // An active account: the start-up check opens no dialog.
        SetAccount(program.Files().Config(), "jdupont", "k7p2q");
        EXPECT_TRUE(program.Files().SaveConfig());
        // The page factory counts every page it makes and gives a FakeSettingsPage only for the
        // Settings index, nullptr for the rest; `settings` is overwritten whenever the panels are
        // made again, as after a language switch.
        frame = std::make_unique<CMainFrame>(
            program, [this](PageIndex index, QWidget* parent) -> PagePanel* {
                ++pagesMade;
                if (index != PageIndex::Settings) {
                    return nullptr;
                }
                settings = new FakeSettingsPage(parent);
                return settings;
            });
        person.SetWindow(frame.get());
    }
    // The window is taken from the person first; only after the body runs are the members
    // destroyed in reverse order, frame before program and person.
    ~MainFrameTest() override {
        person.SetWindow(nullptr);
        app::ResetQuittingForTesting();
        app::ResetLanguageForTesting();
    }

    // After the window is exposed, pending events are processed, so the work queued by the first
    // display has run before the test checks anything.
    void Show() {
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QCoreApplication::processEvents();  // the first display: start-up check, first page
    }

    // The shown page is whatever the frame's first QStackedWidget child currently displays.
    QWidget* ShownPage() const { return frame->findChild<QStackedWidget*>()->currentWidget(); }

    // Declared before program, which is built with a reference to it; members are constructed in
    // declaration order.
    WidgetPerson person;
    app::Program program{person};
    int pagesMade = 0;
    FakeSettingsPage* settings = nullptr;
    std::unique_ptr<CMainFrame> frame;
    std::vector<QString> questions;
    std::vector<BoxButtons> askedButtons;
    std::vector<QUrl> opened;
    BoxAnswer answer = BoxAnswer::Cancel;
};

TEST_F(MainFrameTest, ShowsItsTitleAndKeepsTheTreeColumnAndBannerRow) {
    Show();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ondapost-PC"));
    // The tree column keeps 160 pixels, and the banner row spans that column plus one page width.
    EXPECT_EQ(frame->navigationTree()->width(), 160);
    EXPECT_EQ(frame->bannerRow()->height(), 80);
    EXPECT_EQ(frame->bannerRow()->width(), 160 + kPageWidth);
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "the window is fixed-size";
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);

    QTreeWidget* tree = frame->navigationTree()->tree();
    // There is one top-level item per page, and titles[i] is compared in PageIndex order.
    ASSERT_EQ(tree->topLevelItemCount(), kPageCount);
    const QStringList titles = {QStringLiteral("Envoi de SMS"),
                                QStringLiteral("Journal d'émission"), QStringLiteral("Annuaire"),
                                QStringLiteral("Groupes"), QStringLiteral("Paramètres")};
    for (int i = 0; i < kPageCount; ++i) {
        EXPECT_EQ(tree->topLevelItem(i)->text(0), titles[i]);
        EXPECT_FALSE(tree->topLevelItem(i)->icon(0).pixmap(16, 16).isNull()) << i;
    }
    EXPECT_EQ(frame->currentPage(), 0) << "the first display shows the send page";
    EXPECT_TRUE(questions.empty()) << "an active account starts without a question";
    EXPECT_GE(settings->reloads, 1) << "the start-up check reloads the settings page";
}

TEST_F(MainFrameTest, AccountItemsFollowTheAccountState) {
    // The frame is never shown here; the menu items are brought up to date only through the
    // aboutToShow signal.
    MainMenu* menu = frame->mainMenu();
    struct Case {
        const char* userId;
        const char* password;
        bool creationItems;
        bool recharge;
    };
    // The last case repeats "no account" after "active", so it checks that the creation items are
    // enabled again, not only enabled once.
    const Case cases[] = {
        {"", "", true, false},              // no account
        {"jdupont", "", true, false},       // not activated
        {"jdupont", "k7p2q", false, true},  // active
        {"", "", true, false},
    };
    for (const Case& c : cases) {
        // The config is changed in memory only, without SaveConfig, and the menu reads that state
        // when it opens.
        SetAccount(program.Files().Config(), c.userId, c.password);
        // The items are brought up to date when the menu opens.
        emit menu->accountMenu()->aboutToShow();
        EXPECT_EQ(menu->createAccount()->isEnabled(), c.creationItems) << c.userId;
        EXPECT_EQ(menu->activateAccount()->isEnabled(), c.creationItems) << c.userId;
        EXPECT_EQ(menu->rechargeAccount()->isEnabled(), c.recharge) << c.password;
        EXPECT_TRUE(menu->quit()->isEnabled());
    }
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Compte"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Langue"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("&?"));
}

TEST_F(MainFrameTest, ProgressShowsInTheStatusBar) {
    StatusPanes* panes = frame->statusPanes();
    struct Case {
        int percent;
        bool dialogOpen;
        bool barShown;
        int barValue;
        QString text;
        bool cancelShown;
    };
    // From 1 to 99 the text is padded to three places and cancel shows; 100 or more is clamped, so
    // 150 gives a bar at 100 with "100%" and no cancel; an open account dialog hides cancel; a
    // negative value hides the bar and empties the text.
    const Case cases[] = {
        {50, false, true, 50, QStringLiteral(" 50%"), true},
        {1, false, true, 1, QStringLiteral("  1%"), true},
        {99, false, true, 99, QStringLiteral(" 99%"), true},
        {100, false, true, 100, QStringLiteral("100%"), false},
        {150, false, true, 100, QStringLiteral("100%"), false},
        {50, true, true, 50, QStringLiteral(" 50%"), false},
        {-1, false, false, -1, QString(), false},
    };
    for (const Case& c : cases) {
        program.Status().SetAccountDialogOpen(c.dialogOpen);
        program.Status().SetProgress(c.percent);
        // isHidden is used because the frame is not shown in this test, so isVisible would be
        // false for every child.
        EXPECT_EQ(!panes->progressBar()->isHidden(), c.barShown) << c.percent;
        if (c.barShown) {
            EXPECT_EQ(panes->progressBar()->value(), c.barValue) << c.percent;
        }
        EXPECT_EQ(panes->percentLabel()->text(), c.text) << c.percent;
        EXPECT_EQ(!panes->cancelButton()->isHidden(), c.cancelShown) << c.percent;
    }
    EXPECT_TRUE(panes->cancelButton()->font().bold());
    EXPECT_EQ(panes->cancelButton()->text(), QStringLiteral("&Annuler"));

    program.Status().SetStatus(QString());
    // An empty status is shown as a single space.
    EXPECT_EQ(panes->statusLabel()->text(), QStringLiteral(" "));
    program.Status().SetStatus(QStringLiteral("Connexion au serveur en cours..."));
    // Once quitting is set, the later status and progress are ignored: the label keeps the text
    // set before it, and the bar stays hidden from the -1 case.
    app::SetQuitting();
    program.Status().SetStatus(QStringLiteral("Identification en cours..."));
    program.Status().SetProgress(40);
    EXPECT_EQ(panes->statusLabel()->text(), QStringLiteral("Connexion au serveur en cours..."));
    EXPECT_TRUE(panes->progressBar()->isHidden()) << "nothing changes once quitting";
}

TEST_F(MainFrameTest, TreeItemsSwitchPages) {
    Show();
    // The order ends on 0, so each selection moves from a different page to another.
    for (int index : {2, 1, 3, 4, 0}) {
        frame->navigationTree()->Select(index);
        EXPECT_EQ(frame->currentPage(), index);
        EXPECT_EQ(ShownPage(), frame->page(static_cast<PageIndex>(index)));
    }
    EXPECT_TRUE(questions.empty()) << "pages without changes ask nothing";
}

TEST_F(MainFrameTest, LeavingChangedSettingsAsksFirst) {
    Show();
    struct Case {
        BoxAnswer answer;
        bool saveSucceeds;
        bool left;
        int saves;
        int restores;
    };
    // Cancel stays without saving; Yes with a failing save stays after one save; Yes with a
    // working save leaves; No leaves after one restore.
    const Case cases[] = {
        {BoxAnswer::Cancel, true, false, 0, 0},
        {BoxAnswer::Yes, false, false, 1, 0},
        {BoxAnswer::Yes, true, true, 1, 0},
        {BoxAnswer::No, true, true, 0, 1},
    };
    const int settingsItem = static_cast<int>(PageIndex::Settings);
    const int journalItem = static_cast<int>(PageIndex::Journal);
    for (const Case& c : cases) {
        // Each case starts from Settings, so after a case that stayed there this selects the
        // current item again.
        frame->navigationTree()->Select(settingsItem);
        ASSERT_EQ(frame->currentPage(), settingsItem);
        // The edits are marked only after arriving, so that entering Settings never asks anything.
        settings->changes = true;
        settings->saves = 0;
        settings->restores = 0;
        settings->saveSucceeds = c.saveSucceeds;
        answer = c.answer;
        questions.clear();
        askedButtons.clear();

        // This one attempt to leave has to ask exactly one question.
        frame->navigationTree()->Select(journalItem);

        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], QStringLiteral("Attention : vos paramètres ont été modifiés.\n\n"
                                               "Voulez-vous les enregistrer ?"));
        EXPECT_EQ(askedButtons[0], BoxButtons::YesNoCancel);
        const int expected = c.left ? journalItem : settingsItem;
        EXPECT_EQ(frame->currentPage(), expected);
        // On a refusal the tree selection is put back too, not only the stack.
        EXPECT_EQ(frame->navigationTree()->CurrentItem(), expected);
        EXPECT_EQ(ShownPage(), frame->page(static_cast<PageIndex>(expected)));
        EXPECT_EQ(settings->saves, c.saves);
        EXPECT_EQ(settings->restores, c.restores);
    }
}

// Closing asks with YesNo and no Cancel, unlike leaving the page; after Yes, the settings are
// saved once and close() succeeds.
TEST_F(MainFrameTest, ClosingWithChangedSettingsOffersToSaveThem) {
    Show();
    settings->changes = true;
    answer = BoxAnswer::Yes;
    EXPECT_TRUE(frame->close());
    ASSERT_EQ(askedButtons.size(), 1u);
    EXPECT_EQ(askedButtons[0], BoxButtons::YesNo);
    EXPECT_EQ(settings->saves, 1);
}

TEST_F(MainFrameTest, HelpKeyOpensTheHelpPageOfTheLanguage) {
    Show();
    // F1 has to hand the URL opener a local file under the help folder of the current language.
    QTest::keyClick(frame.get(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].path().endsWith(QStringLiteral("/Help_FR/Index.html")))
        << opened[0].toString().toStdString();
}

// The first start's notice is asked for as soon as the window is shown: the window comes up
// first, and the pages it does not show are made after that.
TEST_F(MainFrameTest, ABoxAskedBeforeTheWindowPaintedWaitsForItsFirstPaint) {
    // The constructor has already made one page before show is called.
    EXPECT_EQ(pagesMade, 1) << "only the send page before the window is on screen";
    PaintCounter counter(frame.get());
    int paintsAtTheBox = -1;
    // The answerer is replaced so that the box records how many paints had happened when it was
    // answered.
    person.SetAnswerer([&](const QString&, app::BoxIcon, BoxButtons) {
        paintsAtTheBox = counter.paints;
        return BoxAnswer::Ok;
    });
    // show is called without waiting; the MessageBox call itself has to wait until the window has
    // painted.
    frame->show();
    EXPECT_EQ(
        person.MessageBox(QStringLiteral("Bienvenue"), app::BoxIcon::Information, BoxButtons::Ok),
        BoxAnswer::Ok);
    EXPECT_GT(paintsAtTheBox, 0);
    // By the time the box returns, every page has been made.
    EXPECT_EQ(pagesMade, kPageCount);
    ASSERT_NE(settings, nullptr);
    EXPECT_GE(settings->reloads, 1) << "a page made after the start-up check reads its data";
}

TEST_F(MainFrameTest, LanguageSwitchRestoresTheSelectedItemAndMovesTheCheckMark) {
    app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    Show();
    const int groups = static_cast<int>(PageIndex::Groups);
    frame->navigationTree()->Select(groups);
    EXPECT_TRUE(frame->mainMenu()->french()->isChecked());
    // Kept so the rebuild can be counted as exactly kPageCount new pages.
    const int madeBefore = pagesMade;

    frame->mainMenu()->english()->trigger();
    // Events are processed after each trigger so that any switch queued by the action has run
    // before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(app::CurrentLanguage(), app::kLanguageEnglish);
    EXPECT_EQ(pagesMade, madeBefore + kPageCount) << "the panels are made again";
    EXPECT_TRUE(frame->mainMenu()->english()->isChecked());
    EXPECT_FALSE(frame->mainMenu()->french()->isChecked());
    EXPECT_EQ(frame->menuBar()->actions()[0]->text(), QStringLiteral("&Account"));
    EXPECT_NE(frame->navigationTree()->tree()->topLevelItem(0)->text(0),
              QStringLiteral("Envoi de SMS"));
    EXPECT_EQ(frame->navigationTree()->CurrentItem(), groups);
    EXPECT_EQ(frame->currentPage(), groups);
    EXPECT_EQ(ShownPage(), frame->page(PageIndex::Groups));
    // `settings` now points at the settings page the factory made again, so its reloads count only
    // the new panel.
    EXPECT_GE(settings->reloads, 1) << "the start-up check ran again on the new panels";

    // Choosing the language in use changes nothing; a missing module is refused silently.
    frame->mainMenu()->english()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(pagesMade, madeBefore + kPageCount);
    EXPECT_TRUE(frame->mainMenu()->english()->isChecked());
    // With the folder pointing nowhere, the switch to French is refused: language and check marks
    // stay on English, and no question is asked.
    app::SetLanguageModuleFolder(QStringLiteral("/nonexistent"));
    frame->mainMenu()->french()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(app::CurrentLanguage(), app::kLanguageEnglish);
    EXPECT_TRUE(frame->mainMenu()->english()->isChecked());
    EXPECT_FALSE(frame->mainMenu()->french()->isChecked());
    EXPECT_TRUE(questions.empty());

    app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    frame->mainMenu()->french()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->mainMenu()->french()->isChecked());
    EXPECT_EQ(frame->navigationTree()->tree()->topLevelItem(0)->text(0),
              QStringLiteral("Envoi de SMS"));
    EXPECT_EQ(frame->currentPage(), groups);
    // The folder is cleared so that later tests do not find real language modules.
    app::SetLanguageModuleFolder(QString());
}

}  // namespace
}  // namespace ondapost::ui
