/*
 * Runs the directory page's import and export with the person. For import, a FileChooser picks the
 * file, contact_import plans the import, ImportPreview confirms it, and only then does
 * ApplyContactImport write. For export, the flow picks CSV or vCard and calls contact_export.
 * Every failure is shown in a warning box through Warn.
 */
#include "app/recipients/contact_files_flow.h"

#include <QCoreApplication>
#include <filesystem>

#include "app/recipients/contact_export.h"
#include "contacts/contact_text.h"

namespace ondapost::app {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ContactFiles", text);
}

QString VcardFilter() {
    return Tr("Fiches vCard (*.vcf *.vcard)");
}

QString CsvFilter() {
    return Tr("Fichiers CSV (*.csv)");
}

std::string Extension(const std::string& path) {
    // The extension is lower-cased, so ".CSV" and ".csv" choose the same way.
    return contacts::LowerAscii(std::filesystem::path(path).extension().string());
}

}  // namespace

void ContactFilesFlow::Warn(const QString& text) {
    person_.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
}

bool ContactFilesFlow::Import(ImportPreview& preview) {
    std::string path;
    const QString filters = Tr("Carnets d'adresses (*.vcf *.vcard *.csv *.txt)") +
                            QStringLiteral(";;") + VcardFilter() + QStringLiteral(";;") +
                            CsvFilter() + QStringLiteral(";;") + Tr("Tous les fichiers (*)");
    if (!chooser_.ChooseFileToOpen(Tr("Importer des contacts"), filters, &path))
        return false;
    ImportPlan plan;
    QString error;
    // Guess lets the path's extension decide the file's kind first, and then the file's content.
    if (!PlanContactImport(files_, path, ContactFileKind::Guess, &plan, &error)) {
        Warn(error);
        return false;
    }
    if (!preview.Confirm(plan))
        return false;
    std::size_t added = 0;
    std::size_t skipped = 0;
    const bool applied = ApplyContactImport(files_, plan, &added, &skipped, &error);
    const QString text = Tr("Destinataires ajoutés à l'annuaire : %1.").arg(added);
    if (!applied) {
        Warn(error + QStringLiteral("\n\n") + text);
        // A partial import still reports how many entries were added. It returns true when any
        // were added, even though an error occurred.
        return added > 0;
    }
    person_.MessageBox(text, BoxIcon::Information, BoxButtons::Ok);
    return added > 0;
}

bool ContactFilesFlow::ExportDirectory() {
    std::string path;
    QString filter;
    if (!chooser_.ChooseFileToSave(Tr("Exporter l'annuaire"),
                                   VcardFilter() + QStringLiteral(";;") + CsvFilter(),
                                   Tr("annuaire.vcf"), &path, &filter))
        return false;
    const std::string extension = Extension(path);
    // The extension wins over the filter. For example, "liste.vcf" with the CSV filter writes
    // vCard, while "liste" or "liste.dat" with the CSV filter writes CSV.
    const bool csv = extension == ".csv" ||
                     (extension != ".vcf" && extension != ".vcard" && filter == CsvFilter());
    std::size_t count = 0;
    QString error;
    const bool written = csv ? ExportDirectoryCsv(files_, path, &count, &error)
                             : ExportDirectoryVcard(files_, path, &count, &error);
    if (!written) {
        Warn(error);
        return false;
    }
    // The count is the number of entries visited, which is zero for a missing directory.
    person_.MessageBox(Tr("Destinataires exportés : %1, dans le fichier %2.")
                           .arg(count)
                           .arg(QString::fromStdString(path)),
                       BoxIcon::Information, BoxButtons::Ok);
    return true;
}

}  // namespace ondapost::app
