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

// The lines of a list as read: a directory entry's texts stay as the file holds them and become
// a DirectoryLine only when the line is shown, so ten thousand entries fill a list at once.
class DirectoryLineList {
  public:
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The line at `row` (below size()), its texts converted.
    DirectoryLine Line(std::size_t row) const;
    std::int32_t Number(std::size_t row) const { return Stored(row).number; }

    void Reserve(std::size_t lines);
    void AddEntry(const data::DirectoryListFields& entry, std::int32_t number);
    void AddLine(DirectoryLine line);
    void Clear();
    // Sorts the lines as SortDirectoryLines does.
    void Sort();

  private:
    // A text as the file holds it (Windows-1252), within its field's width.
    template <std::size_t N>
    struct StoredText {
        char bytes[N];
        std::uint8_t length;
        void Set(std::string_view text);
        std::string_view View() const { return {bytes, length}; }
    };
    struct Row {
        StoredText<20> lastName;
        StoredText<20> firstName;
        StoredText<16> mobile;
        std::uint16_t accepted;
        std::uint16_t sent;
        std::int32_t number;
        std::int32_t converted;  // a line added whole: its place in `converted_`; else -1
    };
    const Row& Stored(std::size_t row) const { return rows_[order_.empty() ? row : order_[row]]; }

    std::vector<Row> rows_;             // in the order read
    std::vector<std::uint32_t> order_;  // the rows' places once sorted; empty before
    std::vector<DirectoryLine> converted_;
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

bool ReadDirectoryLines(PersonAndFiles program, bool withOutlook, DirectoryLineList* lines,
                        QString* unreadable = nullptr);

// Sorts the lines as the lists show them: by name, without regard to case or accents; lines
// of the same name keep their order.
void SortDirectoryLines(std::vector<DirectoryLine>& lines);

// Sorts texts the same way (the groups list).
void SortListTexts(QStringList& texts);

}  // namespace ondapost::app
