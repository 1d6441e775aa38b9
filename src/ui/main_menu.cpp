#include "ui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ondapost::ui {

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar) {
    bar->clear();

    QMenu* account = bar->addMenu(tr("&Compte"));
    account->setObjectName(QStringLiteral("accountMenu"));
    createAccount_ = account->addAction(tr("Créer un nouveau compte"));
    activateAccount_ = account->addAction(tr("Activer le compte"));
    account->addSeparator();
    rechargeAccount_ = account->addAction(tr("Recharger mon compte sur Internet..."));
    account->addSeparator();
    quit_ = account->addAction(tr("&Quitter"));
    quit_->setMenuRole(QAction::QuitRole);

    QMenu* language = bar->addMenu(tr("&Langue"));
    language->setObjectName(QStringLiteral("languageMenu"));
    english_ = language->addAction(QStringLiteral("English"));
    french_ = language->addAction(QStringLiteral("Français"));
    english_->setCheckable(true);
    french_->setCheckable(true);
    connect(english_, &QAction::triggered, this, [this] {
        CheckLanguage(checkedLanguage_);  // the check moves only when the switch succeeds
        emit languageChosen(kLanguageEnglish);
    });
    connect(french_, &QAction::triggered, this, [this] {
        CheckLanguage(checkedLanguage_);
        emit languageChosen(kLanguageFrench);
    });

    QMenu* helpMenu = bar->addMenu(tr("&?"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    help_ = helpMenu->addAction(tr("Aide de Ondapost..."));
    help_->setShortcut(QKeySequence(Qt::Key_F1));
    help_->setShortcutContext(Qt::WindowShortcut);
    about_ = helpMenu->addAction(tr("&A propos de ondapost..."));
    about_->setMenuRole(QAction::AboutRole);
}

void MainMenu::ApplyAccountState(bool accountActive) {
    createAccount_->setEnabled(!accountActive);
    activateAccount_->setEnabled(!accountActive);
    rechargeAccount_->setEnabled(accountActive);
}

void MainMenu::CheckLanguage(int languageId) {
    checkedLanguage_ = languageId;
    english_->setChecked(languageId == kLanguageEnglish);
    french_->setChecked(languageId == kLanguageFrench);
}

}  // namespace ondapost::ui
