/*
 * Builds the lines of the directory lists from the user's directory and, when asked, from the MS
 * Outlook contacts. DirectoryLineList keeps each directory entry as Windows-1252 bytes in a
 * fixed-width Row and converts it to a DirectoryLine only in Line(). Outlook lines arrive
 * converted and are kept in converted_, which the row points to. Sort fills order_, an index over
 * rows_; Stored() reads through that index once it is filled, and every addition clears it, so
 * rows go back to read order until Sort runs again. The free functions open the directory with the
 * country number normalizer, read the lines, and sort vectors or text lists by the same ListOrder
 * rule.
 */
#include "app/recipients/directory_lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/fields/text_boundary.h"
#include "app/recipients/list_order.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "contacts/outlook_contacts.h"
#include "data/userdata/directory_numbers.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// "accepted/sent" of a directory entry.
QString SentText(std::uint16_t accepted, std::uint16_t sent) {
    return QStringLiteral("%1/%2").arg(accepted).arg(sent);
}

}  // namespace

// A text longer than N is cut to its first N bytes; for example, 25 bytes stored into
// StoredText<20> keep 20. N must fit the uint8_t length. Bytes past `length` are left as they
// were.
template <std::size_t N>
void DirectoryLineList::StoredText<N>::Set(std::string_view text) {
    length = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::memcpy(bytes, text.data(), length);
}

// A row added whole returns a copy of its stored line. An entry row is converted on every call,
// and its sent column is built as accepted/sent, for example "3/5".
DirectoryLine DirectoryLineList::Line(std::size_t row) const {
    const Row& stored = Stored(row);
    if (stored.converted >= 0) {
        return converted_[static_cast<std::size_t>(stored.converted)];
    }
    return {FromWindows1252(stored.lastName.View()), FromWindows1252(stored.firstName.View()),
            FromWindows1252(stored.mobile.View()), SentText(stored.accepted, stored.sent),
            stored.number};
}

// The counts are stored as 16-bit values. Clearing order_ drops any earlier sort.
void DirectoryLineList::AddEntry(const DirectoryListFields& entry, std::int32_t number) {
    Row& row = rows_.emplace_back();
    row.lastName.Set(entry.lastName);
    row.firstName.Set(entry.firstName);
    row.mobile.Set(entry.mobileNumber);
    row.accepted = static_cast<std::uint16_t>(entry.acceptedCount);
    row.sent = static_cast<std::uint16_t>(entry.sentCount);
    row.number = number;
    row.converted = -1;
    order_.clear();
}

void DirectoryLineList::Reserve(std::size_t lines) {
    rows_.reserve(lines);
}

void DirectoryLineList::AddLine(DirectoryLine line) {
    Row& row = rows_.emplace_back();
    // The stored texts of this row stay empty; Line and Sort take its texts from converted_
    // instead.
    row = Row{};
    row.number = line.number;
    row.converted = static_cast<std::int32_t>(converted_.size());
    converted_.push_back(std::move(line));
    order_.clear();
}

void DirectoryLineList::Clear() {
    rows_.clear();
    order_.clear();
    converted_.clear();
}

// Keys are added in rows_ order, so the positions returned by Sorted() index rows_ directly. Only
// the last name is used as the key.
void DirectoryLineList::Sort() {
    ListOrder order;
    order.Reserve(rows_.size());
    for (const Row& row : rows_) {
        if (row.converted >= 0) {
            order.Add(converted_[static_cast<std::size_t>(row.converted)].lastName);
        } else {
            order.Add(row.lastName.View());
        }
    }
    order_ = order.Sorted();
}

// The normalizer, built from the country table and the configured country code, is set before the
// open so that the open can use it.
bool OpenUserDirectory(ProgramFiles& files, DirectoryFile& directory, OpenOutcome* outcome) {
    directory.SetNumberNormalizer(
        CountryNumberNormalizer(&files.Countries(), FieldString(files.Config().countryCode)));
    return directory.OpenDirectory(kDirectoryFileName, FileAccess::ReadWrite, outcome);
}

QString UnreadableDirectoryText(const OpenOutcome& outcome) {
    if (!ExistsButUnreadable(outcome)) {
        return {};
    }
    return UnreadableFileText(DataFileKind::Directory, UserDataPath(kDirectoryFileName), outcome);
}

bool ReadDirectoryLines(PersonAndFiles program, bool withOutlook, DirectoryLineList* lines,
                        QString* unreadable) {
    DirectoryFile directory;
    OpenOutcome outcome;
    // `unreadable` is filled before the open's result is checked, so a failed open still says why.
    const bool opened = OpenUserDirectory(program.files, directory, &outcome);
    if (unreadable != nullptr) {
        *unreadable = UnreadableDirectoryText(outcome);
    }
    if (!opened) {
        return false;
    }
    lines->Clear();
    // A negative SlotCount reserves nothing.
    lines->Reserve(static_cast<std::size_t>(std::max<std::int64_t>(directory.SlotCount(), 0)));
    directory.VisitEntries([lines](std::int32_t n, const std::uint8_t* slot) {
        lines->AddEntry(ListFieldsOf(slot), n);
    });
    if (withOutlook) {
        contacts::OutlookContacts contacts(program.files.Automation());
        const int count = contacts.Count();
        // A negative count means the folder could not be read. The person is warned, and true is
        // returned with the directory lines already in place.
        if (count < 0) {
            program.person.MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning,
                                      BoxButtons::Ok);
            return true;
        }
        // Outlook items count from 1. Item i becomes line number -i, with " *" after its first
        // name and "-" as its sent column. A contact that fails to read is skipped, so the numbers
        // can have gaps.
        for (int i = 1; i <= count; ++i) {
            contacts::OutlookContact contact;
            if (contacts.ReadContact(i, &contact)) {
                lines->AddLine({FromWindows1252(contact.lastName),
                                FromWindows1252(contact.firstName) + QStringLiteral(" *"),
                                FromWindows1252(contact.mobileNumber), QStringLiteral("-"), -i});
            }
        }
    }
    return true;
}

// Reads into a DirectoryLineList, then converts every row in read order. When the read fails,
// `lines` is left untouched.
bool ReadDirectoryLines(PersonAndFiles program, bool withOutlook, std::vector<DirectoryLine>* lines,
                        QString* unreadable) {
    DirectoryLineList list;
    if (!ReadDirectoryLines(program, withOutlook, &list, unreadable)) {
        return false;
    }
    lines->clear();
    lines->reserve(list.size());
    for (std::size_t row = 0; row < list.size(); ++row) {
        lines->push_back(list.Line(row));
    }
    return true;
}

// Sorted() gives positions into the original list, and each text is moved out once into the new
// list.
void SortListTexts(QStringList& texts) {
    ListOrder order;
    order.Reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        order.Add(text);
    }
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const std::uint32_t position : order.Sorted()) {
        sorted.append(std::move(texts[position]));
    }
    texts = std::move(sorted);
}

void SortDirectoryLines(std::vector<DirectoryLine>& lines) {
    ListOrder order;
    order.Reserve(lines.size());
    for (const DirectoryLine& line : lines) {
        order.Add(line.lastName);
    }
    std::vector<DirectoryLine> sorted;
    sorted.reserve(lines.size());
    for (const std::uint32_t position : order.Sorted()) {
        sorted.push_back(std::move(lines[position]));
    }
    lines = std::move(sorted);
}

}  // namespace ondapost::app
