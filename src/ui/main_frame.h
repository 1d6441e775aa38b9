// CMainFrame: the program's one top-level window. Navigation tree on the left, one page at a
// time on the right, the banner row underneath, the status bar with progress and cancel at
// the bottom, and the account, language and help menus. What the window does is the
// program's (app::Program); the window shows it and passes the person's commands on.
#pragma once

#include <QMainWindow>
#include <array>

#include "app/program.h"
#include "app/seams.h"
#include "ui/page_panel.h"

class QStackedWidget;

namespace ondapost::ui {

class BannerRow;
class MainMenu;
class NavigationTree;
class StatusPanes;

// Size of the page area right of the tree column, above the banner row: room for the
// settings page's two columns and the directory's five without clipping their texts.
inline constexpr int kPageWidth = 680;
inline constexpr int kPageHeight = 420;
// Longest wait of a box for the window's first paint (a window started out of sight).
inline constexpr int kFirstPaintWaitMs = 1000;

class CMainFrame : public QMainWindow, public app::MainWindow {
    Q_OBJECT

  public:
    // `pages` makes the five pages (empty, or a null page: a plain panel with its title).
    explicit CMainFrame(app::Program& program, PageFactory pages = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The status bar's panes, as the program's status and progress rules decide them.
    void ShowStatusText(const QString& text);
    void ShowProgressPanes(int percent, bool cancelVisible);
    // Disables or enables the tree, the shown page and the menu commands that would start
    // another exchange during an exchange; the window shows the wait cursor meanwhile, except
    // over the cancel button.
    void SetNavigationEnabled(bool enabled);

    // The menu's account and language items follow what the program allows now.
    void RefreshMenu();
    // The "&Langue" menu's command: switches, then makes the window again in the new language
    // and runs the start-up check; the selected page stays selected and the new pages take
    // back what the person typed on the old ones. Nothing while an exchange runs.
    void ChooseLanguage(int languageId);

    // app::MainWindow
    void PickAdvert() override;
    void RunAccountDialog(app::AccountMode mode) override;
    void ReloadSettingsPage() override;
    void RefreshDataPages() override;

    // The page of `index`, made now if it was not made yet.
    PagePanel* page(PageIndex index);
    SettingsPanel* settingsPage();
    int currentPage() const { return shownPage_; }
    NavigationTree* navigationTree() const { return tree_; }
    StatusPanes* statusPanes() const { return status_; }
    MainMenu* mainMenu() const { return menu_; }
    BannerRow* bannerRow() const { return banner_; }
    app::Program& program() const { return program_; }

    void ShowAbout();

    // A box asked for while the window is shown but not yet on screen waits until the window
    // has painted once (at most kFirstPaintWaitMs), so that the window comes up first and the
    // box over it after. Input waits meanwhile, as it would behind the box.
    void AwaitFirstPaint();

  signals:
    // Once, just after the window's first paint has ended.
    void firstPainted();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenu();
    void BuildPanels();
    void DestroyPanels();
    // Makes the page of index `i` unless it is there; returns it.
    PagePanel* BuildPage(int i);
    void BuildRemainingPages();
    void OnItemChosen(int index);
    // The unsaved-settings question when leaving the settings page; false: stay there.
    bool LeaveSettings();
    void ShowPage(int index);
    void FirstDisplay();

    app::Program& program_;
    PageFactory pageFactory_;
    MainMenu* menu_ = nullptr;
    StatusPanes* status_ = nullptr;
    QWidget* content_ = nullptr;
    NavigationTree* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    BannerRow* banner_ = nullptr;
    QStringList titles_;
    std::array<PagePanel*, kPageCount> pages_{};  // null: not made yet
    int shownPage_ = -1;
    bool firstShowPending_ = true;
    bool startupCheckBegun_ = false;
    bool paintSeen_ = false;
    bool onScreen_ = false;
};

}  // namespace ondapost::ui
