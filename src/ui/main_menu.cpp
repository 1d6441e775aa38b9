/*
 * Builds the menu bar's account, language and help menus and keeps a handle to each action, so
 * that the main window connects them to its commands. The language items never move their check
 * mark themselves: a click restores the mark of the remembered language, then emits
 * languageChosen. The mark changes only when CheckLanguage is called, which the main window does
 * as it makes the menu again after a switch. ApplyCommands sets which items are enabled or shown,
 * from the program's current rules.
 */
#include "ui/main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "app/language.h"

namespace ondapost::ui {

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar) {
    // The bar may still hold the menus of an earlier MainMenu (made again after a language
    // switch); clearing it first keeps only one set.
    bar->clear();

    QMenu* account = bar->addMenu(QCoreApplication::translate("MainMenu", "&Compte"));
    accountMenu_ = account;
    account->setObjectName(QStringLiteral("accountMenu"));
    createAccount_ =
        account->addAction(QCoreApplication::translate("MainMenu", "Créer un nouveau compte"));
    activateAccount_ =
        account->addAction(QCoreApplication::translate("MainMenu", "Activer le compte"));
    account->addSeparator();
    rechargeAccount_ = account->addAction(
        QCoreApplication::translate("MainMenu", "Recharger mon compte sur Internet..."));
    account->addSeparator();
    quit_ = account->addAction(QCoreApplication::translate("MainMenu", "&Quitter"));
    // The menu roles let platforms with an application menu move Quit and About there.
    quit_->setMenuRole(QAction::QuitRole);

    QMenu* language = bar->addMenu(QCoreApplication::translate("MainMenu", "&Langue"));
    language->setObjectName(QStringLiteral("languageMenu"));
    english_ = language->addAction(QStringLiteral("English"));
    french_ = language->addAction(QStringLiteral("Français"));
    english_->setCheckable(true);
    french_->setCheckable(true);
    // A checkable action has already toggled its own check when triggered fires; calling
    // CheckLanguage with the remembered id undoes that toggle.
    connect(english_, &QAction::triggered, this, [this] {
        CheckLanguage(checkedLanguage_);  // the check moves only when the switch succeeds
        emit languageChosen(app::kLanguageEnglish);
    });
    connect(french_, &QAction::triggered, this, [this] {
        CheckLanguage(checkedLanguage_);
        emit languageChosen(app::kLanguageFrench);
    });

    QMenu* helpMenu = bar->addMenu(QCoreApplication::translate("MainMenu", "&?"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    help_ = helpMenu->addAction(QCoreApplication::translate("MainMenu", "Aide de Ondapost..."));
    help_->setShortcut(QKeySequence(Qt::Key_F1));
    // With a window context, F1 opens help from anywhere in the window, not only while the menu is
    // open.
    help_->setShortcutContext(Qt::WindowShortcut);
    about_ =
        helpMenu->addAction(QCoreApplication::translate("MainMenu", "&A propos de ondapost..."));
    about_->setMenuRole(QAction::AboutRole);
}

void MainMenu::ApplyCommands(const app::MenuCommands& commands) {
    createAccount_->setEnabled(commands.createAccount);
    activateAccount_->setEnabled(commands.activateAccount);
    rechargeAccount_->setEnabled(commands.rechargeAccount);
    // Visibility and enabling are separate: without an operator account all three account items
    // are hidden, whatever their enabled state.
    for (QAction* item : {createAccount_, activateAccount_, rechargeAccount_})
        item->setVisible(commands.operatorAccount);
    english_->setEnabled(commands.language);
    french_->setEnabled(commands.language);
}

void MainMenu::CheckLanguage(int languageId) {
    // Remembered so that the triggered handlers can put the mark back. An id with no item, such as
    // the starting 0, leaves both items unchecked.
    checkedLanguage_ = languageId;
    english_->setChecked(languageId == app::kLanguageEnglish);
    french_->setChecked(languageId == app::kLanguageFrench);
}

}  // namespace ondapost::ui
