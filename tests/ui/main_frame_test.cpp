// The main window: menu enabling by account state, progress in the status bar, the tree
// switching pages with the unsaved-settings question, and a language switch.
#include "ui/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "ui/banner_row.h"
#include "ui/main_menu.h"
#include "ui/navigation_tree.h"
#include "ui/status_panes.h"

namespace ondapost::ui {
namespace {

// A settings page holding unsaved edits; it counts what the window asks of it.
class FakeSettingsPage : public SettingsPanel {
  public:
    using SettingsPanel::SettingsPanel;
    bool HasChanges() const override { return changes; }
    bool Save() override {
        ++saves;
        if (saveSucceeds) {
            changes = false;
        }
        return saveSucceeds;
    }
    void Restore() override {
        ++restores;
        changes = false;
    }

    bool changes = false;
    bool saveSucceeds = true;
    int saves = 0;
    int restores = 0;
};

class MainFrameTest : public ::testing::Test {
  protected:
    MainFrameTest()
        : frame([this](PageIndex index, QWidget* parent) -> PagePanel* {
              ++pagesMade;
              if (index != PageIndex::Settings) {
                  return nullptr;
              }
              settings = new FakeSettingsPage(parent);
              return settings;
          }) {
        frame.SetAskFunction(
            [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
                questions.push_back(text);
                askedButtons = buttons;
                return answer;
            });
    }

    void Show() {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();  // the first display selects the first page
    }

    QWidget* ShownPage() const { return frame.findChild<QStackedWidget*>()->currentWidget(); }

    int pagesMade = 0;
    FakeSettingsPage* settings = nullptr;
    CMainFrame frame;
    std::vector<QString> questions;
    QMessageBox::StandardButtons askedButtons;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
};

TEST_F(MainFrameTest, ShowsItsTitleAndKeepsTheTreeColumnAndBannerRow) {
    Show();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Ondapost-PC"));
    EXPECT_EQ(frame.navigationTree()->width(), 160);
    EXPECT_EQ(frame.bannerRow()->height(), 80);
    EXPECT_EQ(frame.bannerRow()->width(), 160 + kPageWidth);
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize()) << "the window is fixed-size";
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);

    QTreeWidget* tree = frame.navigationTree()->tree();
    ASSERT_EQ(tree->topLevelItemCount(), kPageCount);
    const QStringList titles = {QStringLiteral("Envoi de SMS"),
                                QStringLiteral("Journal d'émission"), QStringLiteral("Annuaire"),
                                QStringLiteral("Groupes"), QStringLiteral("Paramètres")};
    for (int i = 0; i < kPageCount; ++i) {
        EXPECT_EQ(tree->topLevelItem(i)->text(0), titles[i]);
        EXPECT_FALSE(tree->topLevelItem(i)->icon(0).pixmap(16, 16).isNull()) << i;
    }
    EXPECT_EQ(frame.currentPage(), 0) << "the first display shows the send page";
}

TEST_F(MainFrameTest, AccountItemsFollowTheAccountState) {
    MainMenu* menu = frame.mainMenu();
    struct Case {
        bool active;
        bool creationItems;
        bool recharge;
    };
    for (const Case& c :
         {Case{false, true, false}, Case{true, false, true}, Case{false, true, false}}) {
        frame.ApplyAccountState(c.active);
        EXPECT_EQ(menu->createAccount()->isEnabled(), c.creationItems) << c.active;
        EXPECT_EQ(menu->activateAccount()->isEnabled(), c.creationItems) << c.active;
        EXPECT_EQ(menu->rechargeAccount()->isEnabled(), c.recharge) << c.active;
        EXPECT_TRUE(menu->quit()->isEnabled());
    }
    const QList<QAction*> menus = frame.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Compte"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Langue"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("&?"));
    EXPECT_EQ(menu->help()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainFrameTest, ProgressShowsInTheStatusBar) {
    StatusPanes* panes = frame.statusPanes();
    struct Case {
        int percent;
        bool dialogOpen;
        bool barShown;
        int barValue;
        QString text;
        bool cancelShown;
    };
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
        frame.SetAccountDialogOpen(c.dialogOpen);
        frame.SetProgress(c.percent);
        EXPECT_EQ(!panes->progressBar()->isHidden(), c.barShown) << c.percent;
        if (c.barShown) {
            EXPECT_EQ(panes->progressBar()->value(), c.barValue) << c.percent;
        }
        EXPECT_EQ(panes->percentLabel()->text(), c.text) << c.percent;
        EXPECT_EQ(!panes->cancelButton()->isHidden(), c.cancelShown) << c.percent;
    }
    EXPECT_TRUE(panes->cancelButton()->font().bold());
    EXPECT_EQ(panes->cancelButton()->text(), QStringLiteral("Annuler"));

    frame.SetStatus(QString());
    EXPECT_EQ(panes->statusLabel()->text(), QStringLiteral(" "));
    frame.SetStatus(QStringLiteral("Connexion au serveur en cours..."));
    frame.SetQuitting();
    frame.SetStatus(QStringLiteral("Identification en cours..."));
    frame.SetProgress(40);
    EXPECT_EQ(panes->statusLabel()->text(), QStringLiteral("Connexion au serveur en cours..."));
    EXPECT_TRUE(panes->progressBar()->isHidden()) << "nothing changes once quitting";
}

TEST_F(MainFrameTest, TreeItemsSwitchPages) {
    Show();
    for (int index : {2, 1, 3, 4, 0}) {
        frame.navigationTree()->Select(index);
        EXPECT_EQ(frame.currentPage(), index);
        EXPECT_EQ(ShownPage(), frame.page(static_cast<PageIndex>(index)));
    }
    EXPECT_TRUE(questions.empty()) << "pages without changes ask nothing";
}

TEST_F(MainFrameTest, LeavingChangedSettingsAsksFirst) {
    Show();
    struct Case {
        QMessageBox::StandardButton answer;
        bool saveSucceeds;
        bool left;
        int saves;
        int restores;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, true, false, 0, 0},
        {QMessageBox::Yes, false, false, 1, 0},
        {QMessageBox::Yes, true, true, 1, 0},
        {QMessageBox::No, true, true, 0, 1},
    };
    const int settingsItem = static_cast<int>(PageIndex::Settings);
    const int journalItem = static_cast<int>(PageIndex::Journal);
    for (const Case& c : cases) {
        frame.navigationTree()->Select(settingsItem);
        ASSERT_EQ(frame.currentPage(), settingsItem);
        settings->changes = true;
        settings->saves = 0;
        settings->restores = 0;
        settings->saveSucceeds = c.saveSucceeds;
        answer = c.answer;
        questions.clear();

        frame.navigationTree()->Select(journalItem);

        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], QStringLiteral("Attention : vos paramètres ont été modifiés.\n\n"
                                               "Voulez-vous les enregistrer ?"));
        EXPECT_EQ(askedButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const int expected = c.left ? journalItem : settingsItem;
        EXPECT_EQ(frame.currentPage(), expected) << c.answer;
        EXPECT_EQ(frame.navigationTree()->CurrentItem(), expected) << c.answer;
        EXPECT_EQ(ShownPage(), frame.page(static_cast<PageIndex>(expected)));
        EXPECT_EQ(settings->saves, c.saves) << c.answer;
        EXPECT_EQ(settings->restores, c.restores) << c.answer;
    }
}

TEST_F(MainFrameTest, LanguageSwitchRestoresTheSelectedItemAndMovesTheCheckMark) {
    frame.SetLanguageChecked(kLanguageFrench);
    Show();
    frame.navigationTree()->Select(static_cast<int>(PageIndex::Groups));
    const int madeBefore = pagesMade;

    // Choosing a language only asks for the switch; the mark moves when it succeeded.
    std::vector<int> chosen;
    QObject::connect(&frame, &CMainFrame::languageChosen, [&](int id) { chosen.push_back(id); });
    frame.mainMenu()->english()->trigger();
    EXPECT_EQ(chosen, std::vector<int>{kLanguageEnglish});
    EXPECT_TRUE(frame.mainMenu()->french()->isChecked());
    EXPECT_FALSE(frame.mainMenu()->english()->isChecked());

    frame.RebuildForLanguage(kLanguageEnglish);

    EXPECT_EQ(pagesMade, madeBefore + kPageCount) << "the panels are made again";
    EXPECT_TRUE(frame.mainMenu()->english()->isChecked());
    EXPECT_FALSE(frame.mainMenu()->french()->isChecked());
    EXPECT_EQ(frame.navigationTree()->CurrentItem(), static_cast<int>(PageIndex::Groups));
    EXPECT_EQ(frame.currentPage(), static_cast<int>(PageIndex::Groups));
    EXPECT_EQ(ShownPage(), frame.page(PageIndex::Groups));

    // A language without a menu item (German) carries no check mark.
    frame.RebuildForLanguage(7);
    EXPECT_FALSE(frame.mainMenu()->english()->isChecked());
    EXPECT_FALSE(frame.mainMenu()->french()->isChecked());
}

}  // namespace
}  // namespace ondapost::ui
