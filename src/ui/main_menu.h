// The main window's menu: account, language and help commands.
#pragma once

#include <QObject>

#include "app/program.h"

class QAction;
class QMenu;
class QMenuBar;

namespace ondapost::ui {

class MainMenu : public QObject {
    Q_OBJECT

  public:
    // Fills `bar` (emptied first) with the menus in the current language.
    explicit MainMenu(QMenuBar* bar);

    // Enables the account and language items the program allows now (they follow the
    // account, and wait for the end of a gateway exchange).
    void ApplyCommands(const app::MenuCommands& commands);
    // Puts the check mark on the item of `languageId` (none for a language without an item).
    void CheckLanguage(int languageId);

    QMenu* accountMenu() const { return accountMenu_; }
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
    QMenu* accountMenu_;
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
