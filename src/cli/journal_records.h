// The journal as the command line prints it: one record per message, in the journal's order,
// as a table for a person, or as CSV or JSON for a script.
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
    bool pending = false;
    QString message;
};

JournalRecord RecordOf(const data::SendReportEntry& entry);

// A journal date as "YYYY-MM-DD HH:MM:SS" (local time); empty for 0.
QString IsoDateText(data::FileTime time);

// The table: a header line, then a line per record, columns padded to their widest text.
QString JournalTable(const std::vector<JournalRecord>& records);
// CSV: UTF-8 with a byte-order mark (spreadsheet programs then read the accents), a header
// row of fixed column names, "," between fields, fields quoted when they hold a comma, a
// quote or a line end, lines ended by CR LF.
QByteArray JournalCsv(const std::vector<JournalRecord>& records);
// JSON: an array of objects with the CSV's column names as keys.
QByteArray JournalJson(const std::vector<JournalRecord>& records);

}  // namespace ondapost::cli
