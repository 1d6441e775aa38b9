// The send journal as the journal page shows it: one line per single message or per group
// send (newest first), with the texts of its columns, its state picture and the texts of the
// detail pane. Entries are shown exactly as stored, damaged ones included.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "data/userdata/send_report.h"

namespace ondapost::app {

// The state pictures, in the order of the image list (0: none).
enum class StateImage : std::uint8_t {
    None = 0,
    Delivered = 1,
    Pending = 2,
    Failed = 3,
    GroupDelivered = 4,
    GroupPending = 5,
    GroupFailed = 6,
};

enum class StateKind { Delivered, Pending, Failed, Unknown };
StateKind KindOfState(int state);
// The single-message picture of a state.
StateImage SingleImage(int state);

// One line of the journal list. A single line has groupTotal -1.
struct JournalLine {
    std::int32_t journalNumber = 0;
    std::int32_t batchNumber = 0;
    data::FileTime sentTime = 0;
    QString destination;
    int cost = 0;
    int smsSent = 0;    // single: SMS of the message (0 when failed); group: k x not failed
    int smsTotal = -1;  // group: k x members
    StateImage image = StateImage::None;

    bool IsGroup() const { return batchNumber > 0; }
    // "Date/Heure": "%02d/%02d/%04d %02d:%02d:%02d".
    QString DateText() const;
    // "SMS transmis": "%d", or "%d/%d" for a group.
    QString SmsText() const;
};

// Reads every entry of the open journal into lines, newest first.
std::vector<JournalLine> ReadJournalLines(data::SendReportFile& report);

// "Destination" of a journal line: the number; the label alone for a group send or when the
// number is empty; else "%s (%s)" from label and number.
QString JournalDestination(const data::SendReportEntry& entry, bool group);
// "Destination" of a batch detail line: "%s [%s]", or the number without a label.
QString BatchDestination(const data::SendReportEntry& entry);

// A date of the journal as "%02d/%02d/%04d %02d:%02d:%02d".
QString JournalDateText(data::FileTime time);

// The text of a state code.
QString StateText(int state);
// The detail pane's status of one entry.
QString EntryStatusText(const data::SendReportEntry& entry);
// The detail pane's status of a group line: "%d %s %d.".
QString GroupStatusText(const JournalLine& line);

// The members of one batch, newest first: one single line each (destination as the batch
// detail dialog shows it).
std::vector<JournalLine> ReadBatchLines(data::SendReportFile& report, std::int32_t batchNumber);

// The stored message of an entry, as text.
QString EntryMessageText(const data::SendReportEntry& entry);

// Whether a list of lines shows something still pending ("Mettre à jour" is enabled).
bool AnyPending(const std::vector<JournalLine>& lines);

}  // namespace ondapost::app
