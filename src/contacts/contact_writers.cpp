/*
 * Produces text for other programs: VcardText escapes each value with Escaped and passes every
 * property line to AppendFolded, which splits it into CRLF-ended lines, while CsvLine builds one
 * CRLF-ended row, guarding formula-like fields and quoting where needed. No state is kept between
 * calls.
 */
#include "contacts/contact_writers.h"

namespace ondapost::contacts {
namespace {

// Backslash-escapes backslash, comma and semicolon, and writes each line break as backslash-n; a
// CRLF pair counts as one break, so "a", CR, LF, "b" gives a\nb with a single escape.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ',' || c == ';') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Appends a content line folded at 75 bytes, never inside a UTF-8 character.
void AppendFolded(std::string_view line, std::string* out) {
    constexpr std::size_t kWidth = 75;
    std::size_t width = kWidth;
    while (line.size() > width) {
        std::size_t cut = width;
        // Steps back over UTF-8 continuation bytes so the cut lands on a lead byte; if a two-byte
        // character starts at byte 74, the cut becomes 74 and the character moves whole to the
        // next line.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0)
            cut = width;  // no character starts there: not UTF-8, cut anywhere
        out->append(line.substr(0, cut));
        out->append("\r\n ");
        line.remove_prefix(cut);
        width = kWidth - 1;  // the blank that begins a folded line counts
    }
    out->append(line);
    out->append("\r\n");
}

// True when every character after the first is a digit, blank or dot, as in "+12 3.4"; the first
// is not checked because CsvLine calls this only when it is '+' or '-'.
bool IsPlainNumber(std::string_view text) {
    if (text.size() < 2)
        return false;
    for (const char c : text.substr(1)) {
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '.')
            return false;
    }
    return true;
}

}  // namespace

std::string VcardText(const ContactCard& card) {
    std::string out = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    // With no full name, FN joins first and last name, with a blank only when both exist; FN is
    // written even when it ends up empty.
    std::string fullName = card.fullName;
    if (fullName.empty()) {
        fullName = card.firstName;
        if (!card.firstName.empty() && !card.lastName.empty())
            fullName += ' ';
        fullName += card.lastName;
    }
    AppendFolded("FN:" + Escaped(fullName), &out);
    AppendFolded("N:" + Escaped(card.lastName) + ";" + Escaped(card.firstName) + ";;;", &out);
    if (!card.company.empty())
        AppendFolded("ORG:" + Escaped(card.company), &out);
    for (const ContactTelephone& telephone : card.telephones) {
        if (telephone.number.empty())
            continue;
        // A cell flag wins when both flags are set; neither flag gives a plain TEL line.
        const char* type = telephone.cell ? ";TYPE=cell" : telephone.fax ? ";TYPE=fax" : "";
        AppendFolded("TEL" + std::string(type) + ":" + Escaped(telephone.number), &out);
    }
    if (!card.email.empty())
        AppendFolded("EMAIL:" + Escaped(card.email), &out);
    out += "END:VCARD\r\n";
    return out;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(separator);
        std::string field = fields[i];
        if (!field.empty()) {
            const char first = field.front();
            // "-cmd" becomes "'-cmd", while "-1.5" passes IsPlainNumber and stays as it is; a
            // single "+" or "-" is guarded too, since IsPlainNumber needs two characters.
            if (first == '=' || first == '@' ||
                ((first == '+' || first == '-') && !IsPlainNumber(field)))
                field.insert(0, 1, '\'');
        }
        // Quoting is decided after the guard, so a quoted field carries the apostrophe inside its
        // quotes.
        const bool quote =
            field.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
            (!field.empty() && (field.front() == ' ' || field.back() == ' '));
        if (!quote) {
            out += field;
            continue;
        }
        out.push_back('"');
        for (const char c : field) {
            if (c == '"')
                out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += "\r\n";
    return out;
}

}  // namespace ondapost::contacts
