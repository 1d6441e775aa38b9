// The lines of the group editor's two lists ("Liste du groupe", "Liste des destinataires"):
// directory entries whose texts stay as the file holds them and become QStrings only when a
// line is shown, so ten thousand entries open the editor at once.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ondapost::app {

// One line, its texts converted.
struct GroupLine {
    QString name;           // last name, a blank, first name
    QString mobile;         // mobile number
    std::int32_t number{};  // the entry's slot
    std::size_t order = 0;  // its place in the sorted directory (the lists' order)
};

// A directory entry as the lists need it, its texts in Windows-1252.
class GroupEntry {
  public:
    GroupEntry(std::string_view lastName, std::string_view firstName, std::string_view mobile,
               std::int32_t number);
    // "last name, a blank, first name".
    QString Name() const;
    QString Mobile() const;
    std::int32_t Number() const { return number_; }

  private:
    // A text within its field's width.
    template <std::size_t N>
    struct StoredText {
        char bytes[N];
        std::uint8_t length;
        void Set(std::string_view text);
        std::string_view View() const { return {bytes, length}; }
    };
    StoredText<20> lastName_;
    StoredText<20> firstName_;
    StoredText<20> mobile_;
    std::int32_t number_;
};

// The entries of one editor, shared by both of its lists: in the order read, and that order's
// positions in the lists' order (a line's place is its index in `sorted`).
struct GroupEntries {
    std::vector<GroupEntry> read;
    std::vector<std::uint32_t> sorted;
};

// One of the lists: some of the entries, in their order. Copying it copies the places only.
class GroupLineList {
  public:
    GroupLineList() = default;
    // The lines at `places` (ascending) of `entries`.
    GroupLineList(std::shared_ptr<const GroupEntries> entries, std::vector<std::uint32_t> places);

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    // The line at `row` (below size()).
    GroupLine Line(std::size_t row) const;
    QString Name(std::size_t row) const { return Entry(row).Name(); }
    QString Mobile(std::size_t row) const { return Entry(row).Mobile(); }
    std::int32_t Number(std::size_t row) const { return Entry(row).Number(); }
    // The rows of the lines of the entries numbered `numbers`, each once, in any order; a
    // number without a line here is left out.
    std::vector<int> RowsOf(const std::vector<std::int32_t>& numbers) const;

    // Moves the lines at `rows` of `from` into `to`; both stay in their order. Both lists hold
    // lines of the same entries (or `to` none yet).
    friend void MoveGroupLines(GroupLineList& from, GroupLineList& to,
                               const std::vector<int>& rows);

  private:
    const GroupEntry& Entry(std::size_t row) const {
        return entries_->read[entries_->sorted[places_[row]]];
    }

    std::shared_ptr<const GroupEntries> entries_;
    std::vector<std::uint32_t> places_;
};

void MoveGroupLines(GroupLineList& from, GroupLineList& to, const std::vector<int>& rows);

}  // namespace ondapost::app
