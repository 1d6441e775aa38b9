/*
 * Reads an address-book CSV export into ContactCard values. ReadCsvContacts converts the bytes to
 * UTF-8 without a byte-order mark, picks the separator from the first line with
 * DetectCsvSeparator, and splits the text with SplitCsvRecords, which also reports the line each
 * record starts on. The first record is the header: each name is normalised and mapped to a Column
 * through kHeaderNames or Google's numbered "Phone N" patterns. Every later record then fills one
 * card column by column, a kind column being able to mark the following number as a mobile.
 */
#include "contacts/csv_reader.h"

#include <array>
#include <utility>

#include "contacts/contact_text.h"

namespace ondapost::contacts {
namespace {

enum class Column {
    Ignored,
    LastName,
    FirstName,
    FullName,
    Company,
    Mobile,
    Telephone,  // a number of no said kind
    Fax,
    Email,
    TelephoneKind,  // "Phone 1 - Type" of a Google export: says what the next value is
};

// Header names after NormalisedHeader: lower case, accents and dots dropped, blanks single.
constexpr std::pair<std::string_view, Column> kHeaderNames[] = {
    {"nom", Column::LastName},
    {"nom de famille", Column::LastName},
    {"last name", Column::LastName},
    {"lastname", Column::LastName},
    {"family name", Column::LastName},
    {"surname", Column::LastName},
    {"prenom", Column::FirstName},
    {"prenoms", Column::FirstName},
    {"first name", Column::FirstName},
    {"firstname", Column::FirstName},
    {"given name", Column::FirstName},
    {"name", Column::FullName},
    {"full name", Column::FullName},
    {"display name", Column::FullName},
    {"nom complet", Column::FullName},
    {"nom affiche", Column::FullName},
    {"company", Column::Company},
    {"organization", Column::Company},
    {"organisation", Column::Company},
    {"organization 1 - name", Column::Company},
    {"societe", Column::Company},
    {"entreprise", Column::Company},
    {"mobile phone", Column::Mobile},
    {"mobile", Column::Mobile},
    {"mobile number", Column::Mobile},
    {"mobile no", Column::Mobile},
    {"mobile telephone", Column::Mobile},
    {"cell", Column::Mobile},
    {"cell phone", Column::Mobile},
    {"cellular", Column::Mobile},
    {"portable", Column::Mobile},
    {"tel portable", Column::Mobile},
    {"telephone portable", Column::Mobile},
    {"telephone mobile", Column::Mobile},
    {"tel mobile", Column::Mobile},
    {"numero de portable", Column::Mobile},
    {"n de portable", Column::Mobile},
    {"no de portable", Column::Mobile},
    {"n° de portable", Column::Mobile},
    {"gsm", Column::Mobile},
    {"phone", Column::Telephone},
    {"telephone", Column::Telephone},
    {"tel", Column::Telephone},
    {"home phone", Column::Telephone},
    {"business phone", Column::Telephone},
    {"primary phone", Column::Telephone},
    {"other phone", Column::Telephone},
    {"telephone domicile", Column::Telephone},
    {"telephone bureau", Column::Telephone},
    {"telephone professionnel", Column::Telephone},
    {"autre telephone", Column::Telephone},
    {"fax", Column::Fax},
    {"business fax", Column::Fax},
    {"numero de fax", Column::Fax},
    {"fax number", Column::Fax},
    {"telecopie", Column::Fax},
    {"telecopie bureau", Column::Fax},
    {"e-mail", Column::Email},
    {"email", Column::Email},
    {"e-mail address", Column::Email},
    {"email address", Column::Email},
    {"e-mail 1 - value", Column::Email},
    {"adresse email", Column::Email},
    {"adresse e-mail", Column::Email},
    {"adresse de messagerie", Column::Email},
    {"courriel", Column::Email},
};

// Drops the accents of the French letters header names use, dots and repeated blanks.
std::string NormalisedHeader(std::string_view header) {
    // Each multi-byte sequence in this table is replaced by the single plain letter paired with
    // it, tried before any other handling at that position.
    static constexpr std::pair<std::string_view, char> kFolded[] = {
        {"\xC3\xA9", 'e'}, {"\xC3\xA8", 'e'}, {"\xC3\xAA", 'e'}, {"\xC3\x89", 'e'},
        {"\xC3\xA0", 'a'}, {"\xC3\xA2", 'a'}, {"\xC3\xA7", 'c'}, {"\xC3\xB4", 'o'},
        {"\xC3\xAE", 'i'}, {"\xC3\xAF", 'i'}};
    std::string out;
    for (std::size_t i = 0; i < header.size(); ++i) {
        bool folded = false;
        for (const auto& [from, to] : kFolded) {
            if (header.substr(i).starts_with(from)) {
                out.push_back(to);
                // Skips the rest of the matched sequence; the loop's ++i then steps past its last
                // byte.
                i += from.size() - 1;
                folded = true;
                break;
            }
        }
        if (folded)
            continue;
        char c = header[i];
        // Only ASCII letters are lowered; other bytes pass through unchanged, so an accented
        // letter missing from kFolded keeps the header from matching any known name.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Dots and underscores count as blanks, so "Mobile.Phone" becomes "mobile phone" and
        // "Tel." becomes "tel" once the trailing blank is dropped.
        if (c == '.' || c == '_')
            c = ' ';
        if (c == ' ' || c == '\t') {
            // Blanks are collapsed and never lead, so "  Last   Name " normalises to "last name".
            if (!out.empty() && out.back() != ' ')
                out.push_back(' ');
            continue;
        }
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

Column ColumnOf(std::string_view header) {
    const std::string name = NormalisedHeader(header);
    // Exact names are tried first; only then the numbered patterns, so "Phone 1 - Value" is a
    // Telephone and "Phone 2 - Type" a TelephoneKind.
    for (const auto& [known, column] : kHeaderNames) {
        if (name == known)
            return column;
    }
    // Numbered columns of Google's export: "Phone 1 - Value", "Phone 1 - Type".
    if (name.starts_with("phone ") && name.ends_with(" - value"))
        return Column::Telephone;
    if (name.starts_with("phone ") && name.ends_with(" - type"))
        return Column::TelephoneKind;
    return Column::Ignored;
}

std::string Trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// A field a spreadsheet would have read as a formula was written with a "'" before it.
std::string WithoutFormulaGuard(std::string text) {
    // Removes the apostrophe only before '=', '+', '-' or '@', the characters CsvLine guards; a
    // field such as "'abc" keeps its apostrophe.
    if (text.size() >= 2 && text[0] == '\'' &&
        (text[1] == '=' || text[1] == '+' || text[1] == '-' || text[1] == '@'))
        text.erase(0, 1);
    return text;
}

}  // namespace

char DetectCsvSeparator(std::string_view firstLine) {
    constexpr std::array<char, 3> kCandidates = {';', ',', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    // A quote toggles the quoted state so separators inside quotes are not counted; a doubled
    // quote toggles twice and leaves the state unchanged.
    for (const char c : firstLine) {
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        for (std::size_t i = 0; i < kCandidates.size(); ++i) {
            if (c == kCandidates[i])
                ++counts[i];
        }
    }
    // Starting at "," makes it win any tie it is part of and the case where nothing is found; the
    // strict comparison keeps the earlier candidate on other ties, so 2 semicolons and 2 tabs give
    // ";".
    std::size_t best = 1;  // ","
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return kCandidates[best];
}

bool SplitCsvRecords(std::string_view text, char separator,
                     std::vector<std::vector<std::string>>* records,
                     std::vector<std::size_t>* lines, ContactFileProblem* problem) {
    records->clear();
    lines->clear();
    std::vector<std::string> record;
    std::string field;
    // line follows physical lines as the text is read, while recordLine keeps the line the current
    // record began on, since a quoted field can span several lines.
    std::size_t line = 1;
    std::size_t recordLine = 1;
    std::size_t quoteLine = 0;
    bool quoted = false;
    bool fieldWasQuoted = false;
    // Closes the current field and record; a record made of one empty field, that is a blank line,
    // is dropped and gets no line number.
    const auto endRecord = [&]() {
        record.push_back(std::move(field));
        field.clear();
        fieldWasQuoted = false;
        const bool blank = record.size() == 1 && record.front().empty();
        if (!blank) {
            records->push_back(std::move(record));
            lines->push_back(recordLine);
        }
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one quote character; a single one ends
                // the quoting, and text after it still goes into the same field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes stay in the field; only LF advances the count, so CRLF
                // counts once and a lone CR inside quotes not at all.
                if (c == '\n')
                    ++line;
                field.push_back(c);
            }
            continue;
        }
        // A quote opens quoting only at the start of a field, after any blanks, which the clear
        // drops, and only once per field; in ab"c the quote stays a plain character.
        if (c == '"' && !fieldWasQuoted && Trimmed(field).empty()) {
            quoted = true;
            fieldWasQuoted = true;
            quoteLine = line;
            field.clear();
        } else if (c == separator) {
            record.push_back(std::move(field));
            field.clear();
            fieldWasQuoted = false;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field.push_back(c);
        }
    }
    if (quoted) {
        problem->error = ContactFileError::UnclosedQuote;
        problem->line = quoteLine;
        return false;
    }
    // Text after the last line break forms a final record, so a file without a trailing newline
    // keeps its last row.
    if (!field.empty() || !record.empty())
        endRecord();
    return true;
}

bool ReadCsvContacts(std::string_view bytes, std::vector<ContactCard>* cards,
                     ContactFileProblem* problem) {
    cards->clear();
    *problem = {};
    const std::string text = AsUtf8(WithoutBom(bytes));
    const std::string_view firstLine = std::string_view(text).substr(0, text.find_first_of("\r\n"));
    const char separator = DetectCsvSeparator(firstLine);
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    if (!SplitCsvRecords(text, separator, &records, &lines, problem))
        return false;
    if (records.empty()) {
        problem->error = ContactFileError::NoHeader;
        return false;
    }
    std::vector<Column> columns;
    bool anyKnown = false;
    // Header names are trimmed before matching; if none is known, the whole file is refused,
    // reporting the header's line.
    for (const std::string& header : records.front()) {
        columns.push_back(ColumnOf(Trimmed(header)));
        anyKnown = anyKnown || columns.back() != Column::Ignored;
    }
    if (!anyKnown) {
        problem->error = ContactFileError::NoKnownColumn;
        problem->line = lines.front();
        return false;
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        ContactCard card;
        card.line = lines[r];
        bool anything = false;
        bool nextIsCell = false;  // the kind column before said "Mobile"
        // Cells beyond the header are ignored, and a short row simply leaves its trailing columns
        // unset.
        const std::size_t count = std::min(record.size(), columns.size());
        for (std::size_t c = 0; c < count; ++c) {
            std::string value = WithoutFormulaGuard(Trimmed(record[c]));
            // An empty kind cell clears a pending mobile mark, so a blank kind does not pass on an
            // earlier one.
            if (columns[c] == Column::TelephoneKind && value.empty())
                nextIsCell = false;
            if (value.empty() || columns[c] == Column::Ignored)
                continue;
            anything = anything || columns[c] != Column::TelephoneKind;
            switch (columns[c]) {
                case Column::LastName:
                    card.lastName = std::move(value);
                    break;
                case Column::FirstName:
                    card.firstName = std::move(value);
                    break;
                case Column::FullName:
                    card.fullName = std::move(value);
                    break;
                case Column::Company:
                    card.company = std::move(value);
                    break;
                case Column::Mobile:
                    card.telephones.push_back({std::move(value), true, false});
                    break;
                case Column::Telephone: {
                    // Takes and clears the mark, so kind "Mobile" followed by a value column gives
                    // a cell number, and the value column after that is again of no said kind.
                    const bool cell = nextIsCell;
                    nextIsCell = false;
                    card.telephones.push_back({std::move(value), cell, false});
                    break;
                }
                case Column::Fax:
                    card.telephones.push_back({std::move(value), false, true});
                    break;
                case Column::Email:
                    // Only the first non-empty email column is kept.
                    if (card.email.empty())
                        card.email = std::move(value);
                    break;
                case Column::TelephoneKind: {
                    // Matches without regard to case anywhere in the kind, so "Mobile", "Work
                    // Mobile" or "CELL" all mark the next number.
                    const std::string kind = LowerAscii(value);
                    nextIsCell = kind.find("mobile") != std::string::npos ||
                                 kind.find("cell") != std::string::npos;
                    break;
                }
                case Column::Ignored:
                    break;
            }
        }
        // Rows holding only empty or ignored cells, or only a kind cell, make no card.
        if (anything)
            cards->push_back(std::move(card));
    }
    return true;
}

}  // namespace ondapost::contacts
