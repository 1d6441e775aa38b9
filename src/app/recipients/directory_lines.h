// The lines of the directory lists (the directory page and the recipient selection dialog):
// every live directory entry, then, when asked, every MS Outlook contact with a mobile number.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "app/program_parts.h"
#include "data/userdata/directory.h"

namespace ondapost::app {

struct DirectoryLine {
    QString lastName;
    QString firstName;  // an Outlook contact's is followed by " *"
    QString mobile;
    QString sent;           // "accepted/sent" of a directory entry, "-" for a contact
    std::int32_t number{};  // a directory entry's slot; -i for the i-th item of MS Outlook
};

// Opens the user's directory (an old one is upgraded with the user's country rules);
// `outcome` (when given) says why it did not open.
bool OpenUserDirectory(ProgramFiles& files, data::DirectoryFile& directory,
                       data::OpenOutcome* outcome = nullptr);

// What to tell the person when the directory is there but could not be opened; empty when it
// opened or is missing.
QString UnreadableDirectoryText(const data::OpenOutcome& outcome);

// Reads the lines, in slot order then MS Outlook order. False when the directory cannot be
// opened: the caller keeps the lines it shows, unless the directory is there but cannot be
// read, which `unreadable` (when given) then says. With `withOutlook`, a contacts folder that
// cannot be read is reported (kOutlookUnreadable) and the lines hold the directory entries only.
bool ReadDirectoryLines(PersonAndFiles program, bool withOutlook, std::vector<DirectoryLine>* lines,
                        QString* unreadable = nullptr);

// Sorts the lines as the lists show them: by name, without regard to case or accents; lines
// of the same name keep their order.
void SortDirectoryLines(std::vector<DirectoryLine>& lines);

// Sorts texts the same way (the groups list).
void SortListTexts(QStringList& texts);

}  // namespace ondapost::app
