/*
 * Implements app::FileChooser with Qt's standard file dialogs, parented to the given window. Each
 * method returns false and leaves path untouched when the dialog gives an empty name, as on
 * cancel. Otherwise it stores the chosen name in the local file-name encoding from
 * QFile::encodeName.
 */
#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace ondapost::ui {
namespace {

// Open and save dialogs start in the documents folder, or in the home folder when Qt reports no
// documents location.
QString StartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

bool DialogFileChooser::ChooseFileToOpen(const QString& title, const QString& filters,
                                         std::string* path) {
    const QString chosen = QFileDialog::getOpenFileName(parent_, title, StartFolder(), filters);
    if (chosen.isEmpty())
        return false;
    *path = QFile::encodeName(chosen).toStdString();
    return true;
}

bool DialogFileChooser::ChooseFileToSave(const QString& title, const QString& filters,
                                         const QString& suggestedName, std::string* path,
                                         QString* filter) {
    const QString chosen = QFileDialog::getSaveFileName(
        parent_, title, QDir(StartFolder()).filePath(suggestedName), filters, filter);
    if (chosen.isEmpty())
        return false;
    *path = QFile::encodeName(chosen).toStdString();
    return true;
}

bool DialogFileChooser::ChooseFolder(const QString& title, std::string* path) {
    const QString chosen = QFileDialog::getExistingDirectory(parent_, title, QDir::homePath());
    if (chosen.isEmpty())
        return false;
    *path = QFile::encodeName(chosen).toStdString();
    return true;
}

}  // namespace ondapost::ui
