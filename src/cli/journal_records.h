// The journal as the command line prints it: one record per message, in the journal's order,
// as a table for a person or as JSON for a script (CSV is the program's journal export).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "data/userdata/send_report.h"

namespace ondapost::cli {

struct JournalRecord {
    std::int32_t journalNumber = 0;
    std::int32_t batchNumber = 0;  // 0: a single message
    std::int32_t reference = 0;    // the gateway's; 0 or less: none
    data::FileTime sentTime = 0;
    data::FileTime finalTime = 0;  // 0: not final yet
    QString label;
    QString number;
    int state = 0;
    QString stateText;
    int cost = 0;
    QString message;
};

JournalRecord RecordOf(const data::SendReportEntry& entry);

// The table: a header line, then a line per record, columns padded to their widest text.
QString JournalTable(const std::vector<JournalRecord>& records);
// JSON: an array of objects, keys journal, batch, reference, sent, label, number, state,
// status, cost, final and message; dates "YYYY-MM-DD HH:MM:SS" in local time.
QByteArray JournalJson(const std::vector<JournalRecord>& records);

}  // namespace ondapost::cli
