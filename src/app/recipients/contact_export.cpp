/*
 * Builds vCard or CSV export texts from the user directory and writes them with WriteExportFile.
 * Both formats share VisitDirectory, which opens the directory through OpenUserDirectory and hands
 * each entry, from slot 1 onward, to a lambda for the format. That lambda appends one card or one
 * CSV line to the caller's string.
 */
#include "app/recipients/contact_export.h"

#include <QCoreApplication>
#include <functional>

#include "app/export_file.h"
#include "app/program_files.h"
#include "app/recipients/directory_lines.h"
#include "app/strings.h"
#include "contacts/contact_card.h"
#include "contacts/contact_text.h"
#include "contacts/contact_writers.h"
#include "platform/text_1252.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// A fixed-size Windows-1252 field may fill its whole array with no terminator, so the length stops
// at N. The bytes up to that point are converted to UTF-8.
template <std::size_t N>
std::string Utf8Field(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return platform::Windows1252ToUtf8(std::string_view(field, length));
}

// Gives each live entry to `visit`; false with `error` when the directory cannot be read.
bool VisitDirectory(ProgramFiles& files, const std::function<void(const DirectoryEntry&)>& visit,
                    std::size_t* count, QString* error) {
    *count = 0;
    error->clear();
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(files, directory, &outcome)) {
        *error = UnreadableDirectoryText(outcome);
        // An empty error text stands for a directory that is not there. The walk then succeeds
        // with zero entries and adds nothing to the text.
        return error->isEmpty();
    }
    // ReadEntry(1) positions on the first entry and NextEntry moves on; a result of 0 or less ends
    // the walk. The count follows the entries visited.
    for (std::int32_t n = directory.ReadEntry(1); n > 0; n = directory.NextEntry()) {
        visit(directory.Current());
        ++*count;
    }
    return true;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

bool DirectoryVcardText(ProgramFiles& files, std::string* text, std::size_t* count,
                        QString* error) {
    text->clear();
    return VisitDirectory(
        files,
        [text](const DirectoryEntry& entry) {
            contacts::ContactCard card;
            card.lastName = Utf8Field(entry.lastName);
            card.firstName = Utf8Field(entry.firstName);
            // Each card gets two telephones: the mobile, flagged as mobile, then the fax, flagged
            // as fax.
            card.telephones.push_back({Utf8Field(entry.mobileNumber), true, false});
            card.telephones.push_back({Utf8Field(entry.faxNumber), false, true});
            card.email = Utf8Field(entry.email);
            *text += contacts::VcardText(card);
        },
        count, error);
}

// The byte-order mark goes first, then the header line. The e-mail and fax headers come from the
// ContactFiles translations; the other headers come from the program's strings.
bool DirectoryCsvText(ProgramFiles& files, std::string* text, std::size_t* count, QString* error) {
    const QString email = QCoreApplication::translate("ContactFiles", "Adresse email");
    const QString fax = QCoreApplication::translate("ContactFiles", "Numéro de fax");
    *text = std::string(contacts::kUtf8Bom);
    *text += contacts::CsvLine(
        {Utf8(Text(ids::kLastNameHeader)), Utf8(Text(ids::kFirstNameHeader)),
         Utf8(Text(ids::kMobileHeader)), Utf8(email), Utf8(fax), Utf8(Text(ids::kSentCountHeader))},
        ';');
    // Each row shows the counts as accepted/sent. For example, 3 accepted out of 5 sent gives
    // "3/5".
    return VisitDirectory(
        files,
        [text](const DirectoryEntry& entry) {
            *text += contacts::CsvLine(
                {Utf8Field(entry.lastName), Utf8Field(entry.firstName),
                 Utf8Field(entry.mobileNumber), Utf8Field(entry.email), Utf8Field(entry.faxNumber),
                 std::to_string(static_cast<unsigned short>(entry.acceptedCount)) + "/" +
                     std::to_string(static_cast<unsigned short>(entry.sentCount))},
                ';');
        },
        count, error);
}

bool ExportDirectoryVcard(ProgramFiles& files, const std::string& path, std::size_t* count,
                          QString* error) {
    std::string text;
    // The file is written only once the text is built. A missing directory still writes a file: no
    // cards for vCard, the header line alone for CSV.
    return DirectoryVcardText(files, &text, count, error) && WriteExportFile(path, text, error);
}

bool ExportDirectoryCsv(ProgramFiles& files, const std::string& path, std::size_t* count,
                        QString* error) {
    std::string text;
    return DirectoryCsvText(files, &text, count, error) && WriteExportFile(path, text, error);
}

}  // namespace ondapost::app
