// CMainFrame: the program's one top-level window. Navigation tree on the left, one page at a
// time on the right, the banner row underneath, the status bar with progress and cancel at
// the bottom, and the account, language and help menus.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <array>
#include <functional>

#include "ui/page_panel.h"

class QStackedWidget;

namespace ondapost::ui {

class BannerRow;
class MainMenu;
class NavigationTree;
class StatusPanes;

// Size of the page area right of the tree column, above the banner row.
inline constexpr int kPageWidth = 600;
inline constexpr int kPageHeight = 420;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    // Answers a message box: shows `text` with `icon` and `buttons`, returns the button.
    using AskFunction = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)>;

    // `pages` makes the five pages (null, or a null page: a plain panel with its title).
    explicit CMainFrame(PageFactory pages = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // A message box captioned with the window title (or the test's answer, see SetAskFunction).
    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons);
    void SetAskFunction(AskFunction ask) { ask_ = std::move(ask); }

    void SetStatus(const QString& text);
    // Below 0: hides the progress and the cancel button. Otherwise shows the percentage
    // (at most 100); the cancel button shows up to 99 % unless the account dialog is open.
    void SetProgress(int percent);
    void SetAccountDialogOpen(bool open) { accountDialogOpen_ = open; }
    // While quitting, status and progress no longer change.
    void SetQuitting() { quitting_ = true; }

    void ApplyAccountState(bool accountActive);
    // The language whose menu item carries the check mark.
    void SetLanguageChecked(int languageId);
    // After a language switch: title, menu, status bar caption and panels are made again in
    // the new language; the selected page is selected again.
    void RebuildForLanguage(int languageId);

    // Disables or enables the tree (and shows the wait cursor over the window meanwhile).
    void SetNavigationEnabled(bool enabled);

    PagePanel* page(PageIndex index) const;
    SettingsPanel* settingsPage() const;
    int currentPage() const { return shownPage_; }
    NavigationTree* navigationTree() const { return tree_; }
    StatusPanes* statusPanes() const { return status_; }
    MainMenu* mainMenu() const { return menu_; }
    BannerRow* bannerRow() const { return banner_; }

    void ShowHelp();
    void ShowAbout();

  signals:
    void languageChosen(int languageId);
    void createAccountChosen();
    void activateAccountChosen();
    void rechargeAccountChosen();
    void cancelChosen();
    // The first display of the window, once it is on screen.
    void firstShown();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenu();
    void BuildPanels();
    void DestroyPanels();
    void OnItemChosen(int index);
    // The unsaved-settings question when leaving the settings page; false: stay there.
    bool LeaveSettings();
    void ShowPage(int index);

    PageFactory pageFactory_;
    AskFunction ask_;
    MainMenu* menu_ = nullptr;
    StatusPanes* status_ = nullptr;
    QWidget* content_ = nullptr;
    NavigationTree* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    BannerRow* banner_ = nullptr;
    std::array<PagePanel*, kPageCount> pages_{};
    int shownPage_ = -1;
    int languageId_ = 0;
    bool accountActive_ = false;
    bool accountDialogOpen_ = false;
    bool quitting_ = false;
    bool firstShowPending_ = true;
};

}  // namespace ondapost::ui
