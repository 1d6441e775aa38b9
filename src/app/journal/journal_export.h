// The send journal as a CSV table for spreadsheet programs: UTF-8 with a byte-order mark (so
// that they read the accents), ";" between fields (what a spreadsheet set to French splits on,
// where "," is the decimal comma), CRLF line ends, one line per journal entry (each recipient
// of a group send has its own), oldest first, dates in ISO form "YYYY-MM-DD HH:MM:SS" (the
// journal's local time). Columns: the journal page's "Date/Heure", "Destination", "Coût" and
// "SMS transmis", then the state, the time of the final state (empty until then) and the
// message. No person needed: the program and the
// command line both call these.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

#include "app/file_chooser.h"
#include "app/person.h"
#include "data/userdata/send_report.h"

namespace ondapost::app {

inline constexpr char kJournalCsvSeparator = ';';

// A journal date as "YYYY-MM-DD HH:MM:SS".
QString JournalIsoDate(data::FileTime time);

// The whole table of an open journal (the header line alone when it is empty); with `keep`,
// only the entries it keeps (the command line's filters).
std::string JournalCsvText(data::SendReportFile& report, std::size_t* count,
                           const std::function<bool(const data::SendReportEntry&)>& keep = {});

// The user's journal written to `path`; a missing journal gives the header line alone. False
// with `error` when the journal is there but cannot be read or the file cannot be written.
bool ExportJournalCsv(const std::string& path, std::size_t* count, QString* error);

// The journal page's "Exporter...": the file chosen, the journal written, the person told;
// true when written.
bool ExportJournalWithPerson(Person& person, FileChooser& chooser);

}  // namespace ondapost::app
