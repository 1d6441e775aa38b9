/*
 * Keeps each directory entry's texts as Windows-1252 bytes in fixed fields and converts them to
 * QString only when a line is asked for. A GroupLineList holds places, which are indexes into the
 * shared GroupEntries' `sorted`, so the member and recipient lists share one set of entries and
 * moving lines between them moves only numbers. RowsOf maps entry numbers back to rows of a list.
 * MoveGroupLines splits one list's places and merges the moved ones into the other, keeping both
 * ascending and so in directory order.
 */
#include "app/recipients/group_lines.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/fields/text_boundary.h"
#include "platform/text_1252.h"

namespace ondapost::app {
namespace {

QChar Character(char byte) {
    return QChar(platform::Windows1252Character(static_cast<unsigned char>(byte)));
}

}  // namespace

template <std::size_t N>
void GroupEntry::StoredText<N>::Set(std::string_view text) {
    // A text longer than the field's N bytes is cut to N; N is 20 here, so the length always fits
    // the uint8_t.
    length = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::memcpy(bytes, text.data(), length);
}

GroupEntry::GroupEntry(std::string_view lastName, std::string_view firstName,
                       std::string_view mobile, std::int32_t number)
    : number_(number) {
    lastName_.Set(lastName);
    firstName_.Set(firstName);
    mobile_.Set(mobile);
}

QString GroupEntry::Name() const {
    // Converted in one go.
    QString name(static_cast<qsizetype>(lastName_.length + 1 + firstName_.length),
                 Qt::Uninitialized);
    QChar* out = name.data();
    for (const char byte : lastName_.View()) {
        *out++ = Character(byte);
    }
    *out++ = QLatin1Char(' ');
    for (const char byte : firstName_.View()) {
        *out++ = Character(byte);
    }
    return name;
}

QString GroupEntry::Mobile() const {
    return FromWindows1252(mobile_.View());
}

GroupLineList::GroupLineList(std::shared_ptr<const GroupEntries> entries,
                             std::vector<std::uint32_t> places)
    : entries_(std::move(entries)), places_(std::move(places)) {}

GroupLine GroupLineList::Line(std::size_t row) const {
    const GroupEntry& entry = Entry(row);
    // The line's order is its place, the index into `sorted`, which is the lists' sort order.
    return {entry.Name(), entry.Mobile(), entry.Number(), places_[row]};
}

std::vector<int> GroupLineList::RowsOf(const std::vector<std::int32_t>& numbers) const {
    std::vector<int> rows;
    if (empty() || numbers.empty()) {
        return rows;
    }
    // The entries are walked in the order read, which keeps their reads in sequence.
    const std::vector<GroupEntry>& read = entries_->read;
    // The highest number sizes a flag table indexed by number; a requested number outside
    // 1..highest can match no entry and is dropped.
    std::int32_t highest = 0;
    for (const GroupEntry& entry : read) {
        highest = std::max(highest, entry.Number());
    }
    std::vector<bool> wanted(static_cast<std::size_t>(highest) + 1, false);
    for (const std::int32_t number : numbers) {
        if (number >= 1 && number <= highest) {
            wanted[static_cast<std::size_t>(number)] = true;
        }
    }
    // The place of each entry read, and the row of each place (-1: not in this list).
    const std::vector<std::uint32_t>& sorted = entries_->sorted;
    // placeOf inverts `sorted`: sorted[place] is an index in `read`, so placeOf[index in read]
    // gives that entry's place.
    std::vector<std::uint32_t> placeOf(read.size());
    for (std::size_t place = 0; place < sorted.size(); ++place) {
        placeOf[sorted[place]] = static_cast<std::uint32_t>(place);
    }
    // rowOf is sized by place, and -1 marks places whose lines are in the other list.
    std::vector<int> rowOf(sorted.size(), -1);
    for (std::size_t row = 0; row < places_.size(); ++row) {
        rowOf[places_[row]] = static_cast<int>(row);
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto number = static_cast<std::size_t>(read[i].Number());
        if (number < wanted.size() && wanted[number]) {
            // The flag is cleared when the entry is found, even when its line is in the other
            // list, so a number asked twice gives at most one row. Rows come out in read order,
            // not row order.
            wanted[number] = false;  // an entry is found once
            const int row = rowOf[placeOf[i]];
            if (row >= 0) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

void MoveGroupLines(GroupLineList& from, GroupLineList& to, const std::vector<int>& rows) {
    // Repeated rows set one flag, and rows outside 0..size()-1 are ignored.
    std::vector<bool> moving(from.size(), false);
    for (const int row : rows) {
        if (row >= 0 && static_cast<std::size_t>(row) < from.size()) {
            moving[static_cast<std::size_t>(row)] = true;
        }
    }
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> moved;
    kept.reserve(from.size());
    moved.reserve(std::min(rows.size(), from.size()));
    // A single pass keeps `from`'s order in both parts, so `kept` and `moved` stay ascending.
    for (std::size_t i = 0; i < from.size(); ++i) {
        (moving[i] ? moved : kept).push_back(from.places_[i]);
    }
    from.places_ = std::move(kept);
    if (moved.empty()) {
        return;
    }
    // A default-constructed `to` takes `from`'s entries so that its places index the same
    // GroupEntries.
    if (to.entries_ == nullptr) {
        to.entries_ = from.entries_;
    }
    std::vector<std::uint32_t> merged;
    merged.reserve(to.places_.size() + moved.size());
    // Merging two ascending place vectors gives an ascending result: `to` {2, 9} and moved {4, 11}
    // give {2, 4, 9, 11}.
    std::merge(to.places_.begin(), to.places_.end(), moved.begin(), moved.end(),
               std::back_inserter(merged));
    to.places_ = std::move(merged);
}

}  // namespace ondapost::app
