// The main window's menu: account, language and help commands.
#pragma once

#include <QObject>

class QAction;
class QMenuBar;

namespace ondapost::ui {

// Language ids of the two interface languages.
inline constexpr int kLanguageEnglish = 9;
inline constexpr int kLanguageFrench = 12;

class MainMenu : public QObject {
    Q_OBJECT

  public:
    // Fills `bar` (emptied first) with the menus in the current language.
    explicit MainMenu(QMenuBar* bar);

    // The account items follow the account: creation and activation while there is no
    // active account, recharging once there is.
    void ApplyAccountState(bool accountActive);
    // Puts the check mark on the item of `languageId` (none for a language without an item).
    void CheckLanguage(int languageId);

    QAction* createAccount() const { return createAccount_; }
    QAction* activateAccount() const { return activateAccount_; }
    QAction* rechargeAccount() const { return rechargeAccount_; }
    QAction* quit() const { return quit_; }
    QAction* english() const { return english_; }
    QAction* french() const { return french_; }
    QAction* help() const { return help_; }
    QAction* about() const { return about_; }

  signals:
    void languageChosen(int languageId);

  private:
    QAction* createAccount_;
    QAction* activateAccount_;
    QAction* rechargeAccount_;
    QAction* quit_;
    QAction* english_;
    QAction* french_;
    QAction* help_;
    QAction* about_;
    int checkedLanguage_ = 0;
};

}  // namespace ondapost::ui
