// Opening the send journal: only a missing journal is created. One that is there but cannot be
// read (damaged, of a version this program cannot read or convert) is left as it is, and the
// person is told which file and why, instead of finding an empty journal in its place.
#pragma once

#include <QString>
#include <vector>

#include "app/journal/journal_lines.h"
#include "data/userdata/send_report.h"

namespace ondapost::app {

// Opens the journal for a send run or a refresh, creating it when there is none. False when
// it could neither be opened nor created; `problem` then holds what to tell the person.
bool OpenOrCreateJournal(data::SendReportFile& report, QString* problem);

// The journal page's lines. False when there is none to show: `unreadable` is then empty for
// a missing journal, or says why the journal there cannot be read.
bool ReadJournal(std::vector<JournalLine>* lines, QString* unreadable);

}  // namespace ondapost::app
