// Exporting the directory for other programs: every live entry, in slot order, as vCard 4.0
// cards or as a CSV table (UTF-8 with a byte-order mark, ";" between fields, as the journal's).
// No person needed: the program and the command line both call these.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace ondapost::app {

class ProgramFiles;

// The texts of the files; false with `error` when the directory is there but cannot be read
// (a missing directory exports nothing).
bool DirectoryVcardText(ProgramFiles& files, std::string* text, std::size_t* count, QString* error);
// Columns: last name, first name, mobile number, e-mail address, fax number, "SMS envoyés"
// ("accepted/sent"); headers in the program's language, which the import reads back.
bool DirectoryCsvText(ProgramFiles& files, std::string* text, std::size_t* count, QString* error);

// Writes them to `path`.
bool ExportDirectoryVcard(ProgramFiles& files, const std::string& path, std::size_t* count,
                          QString* error);
bool ExportDirectoryCsv(ProgramFiles& files, const std::string& path, std::size_t* count,
                        QString* error);

}  // namespace ondapost::app
