/*
 * Turns the send journal into CSV text and writes it out. JournalCsvText walks an open journal
 * from its first record, adding one EntryLine per kept entry after HeaderLine's header.
 * ExportJournalCsv opens the user's journal and treats a missing one as empty, but refuses one
 * that exists and cannot be read. It then passes the text to WriteExportFile.
 * ExportJournalWithPerson wraps that in the file chooser and the message boxes.
 */
#include "app/journal/journal_export.h"

#include <QCoreApplication>
#include <cstring>

#include "app/export_file.h"
#include "app/journal/journal_lines.h"
#include "app/send/sms_parts.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "contacts/contact_text.h"
#include "contacts/contact_writers.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString Tr(const char* text) {
    return QCoreApplication::translate("ContactFiles", text);
}

std::string EntryLine(const SendReportEntry& entry) {
    // The message field is fixed size and may fill its array without a terminator, so strnlen
    // bounds the length to the array.
    const std::string_view message(entry.messageText,
                                   strnlen(entry.messageText, sizeof entry.messageText));
    // A state-2 entry counts no SMS, as on the journal page.
    const int sms = entry.state == 2 ? 0 : SmsCount(message);
    // A member of a group send shows "label [number]"; a single send shows "label (number)" or
    // whichever part it has.
    const QString destination =
        entry.batchNumber > 0 ? BatchDestination(entry) : JournalDestination(entry, false);
    // An entry with no final time yet (0) leaves the column empty instead of formatting time zero.
    const std::string finalTime =
        entry.finalTime != 0 ? Utf8(JournalIsoDate(entry.finalTime)) : std::string();
    // The seven fields follow HeaderLine's column order, so a change to one needs the same change
    // to the other.
    return contacts::CsvLine(
        {Utf8(JournalIsoDate(entry.sentTime)), Utf8(destination), std::to_string(entry.cost),
         std::to_string(sms), Utf8(StateText(entry.state)), finalTime,
         Utf8(EntryMessageText(entry))},
        kJournalCsvSeparator);
}

std::string HeaderLine() {
    return contacts::CsvLine(
        {Utf8(Text(ids::kDateTimeHeader)), Utf8(Text(ids::kDestinationHeader)),
         Utf8(Text(ids::kCostHeader)), Utf8(Text(ids::kSmsSentHeader)), Utf8(Tr("État")),
         Utf8(Tr("Date de l'état final")), Utf8(Tr("Message"))},
        kJournalCsvSeparator);
}

}  // namespace

QString JournalIsoDate(FileTime time) {
    const LocalDateTime t = LocalFromFileTime(time);
    // Every part is zero-padded to a fixed width, so the year comes out as four digits and the
    // rest as two, giving text whose order matches time order.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.year, 4, 10, QLatin1Char('0'))
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

std::string JournalCsvText(SendReportFile& report, std::size_t* count,
                           const std::function<bool(const SendReportEntry&)>& keep) {
    *count = 0;
    // The byte-order mark and header come first, so even an empty journal gives a file that
    // spreadsheets read as UTF-8.
    std::string text(contacts::kUtf8Bom);
    text += HeaderLine();
    // ReadReport(1) starts at the first record, and a non-positive number from either call ends
    // the walk; `count` counts only the entries that are kept.
    for (std::int32_t n = report.ReadReport(1); n > 0; n = report.NextReport()) {
        if (keep && !keep(report.Current()))
            continue;
        text += EntryLine(report.Current());
        ++*count;
    }
    return text;
}

bool ExportJournalCsv(const std::string& path, std::size_t* count, QString* error) {
    *count = 0;
    error->clear();
    SendReportFile report;
    OpenOutcome outcome;
    std::string text;
    if (report.OpenSendReport(kSendReportFileName, &outcome)) {
        // With no `keep` filter, every entry is written.
        text = JournalCsvText(report, count);
    } else if (ExistsButUnreadable(outcome)) {
        *error =
            UnreadableFileText(DataFileKind::Journal, UserDataPath(kSendReportFileName), outcome);
        return false;
    } else {
        // A missing journal is not an error: the header alone is written and `count` stays 0.
        text = std::string(contacts::kUtf8Bom) + HeaderLine();
    }
    return WriteExportFile(path, text, error);
}

bool ExportJournalWithPerson(Person& person, FileChooser& chooser) {
    std::string path;
    QString filter;
    // A cancelled choice returns false without any message.
    if (!chooser.ChooseFileToSave(Tr("Exporter le journal"), Tr("Fichiers CSV (*.csv)"),
                                  Tr("journal.csv"), &path, &filter))
        return false;
    std::size_t count = 0;
    QString error;
    if (!ExportJournalCsv(path, &count, &error)) {
        person.MessageBox(error, BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    person.MessageBox(Tr("Lignes du journal exportées : %1, dans le fichier %2.")
                          .arg(count)
                          .arg(QString::fromStdString(path)),
                      BoxIcon::Information, BoxButtons::Ok);
    return true;
}

}  // namespace ondapost::app
