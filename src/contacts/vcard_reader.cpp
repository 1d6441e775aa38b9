/*
 * Parses vCard text into ContactCard values. ReadVcards splits the bytes into physical lines,
 * joins folded and quoted-printable soft-broken lines into logical ones, and hands each logical
 * line to ParseProperty. BEGIN and END:VCARD open and close cards, and cards nested inside a card
 * are skipped whole. Only N, FN, ORG, TEL and EMAIL are taken into the open card by TakeProperty.
 * Each value is decoded from quoted-printable and non-UTF-8 charsets into UTF-8 before its escapes
 * are removed.
 */
#include "contacts/vcard_reader.h"

#include <string>

#include "contacts/contact_text.h"
#include "platform/text_1252.h"

namespace ondapost::contacts {
namespace {

// One logical line: the name (upper case, group dropped), its parameters and its raw value.
struct Property {
    std::string name;
    std::vector<std::string> types;  // lower case, from TYPE=a,b / TYPE="a" / bare 2.1 values
    // Set by ENCODING=QUOTED-PRINTABLE or by a bare QUOTED-PRINTABLE parameter.
    bool quotedPrintable = false;
    std::string charset;  // lower case; empty: UTF-8
    std::string value;
};

// Splits at `separator` outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A quote toggles the quoted state, so TYPE="a;b";X splits into TYPE="a;b" and X; an
        // unmatched quote leaves the rest unsplit.
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The tail is always pushed, so the result has at least one part, even for empty text.
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Unquoted(std::string_view text) {
    // Only a pair of quotes around the whole text is removed; a lone '"' stays.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

void AddTypes(std::string_view list, std::vector<std::string>* types) {
    // The outer quotes go first, then each piece's own, so TYPE="Cell,Voice" and TYPE=cell,"voice"
    // both give cell and voice.
    for (std::string_view type : SplitOutsideQuotes(Unquoted(list), ','))
        types->push_back(LowerAscii(Unquoted(type)));
}

bool ParseProperty(std::string_view line, Property* property) {
    // The name and parameters end at the first ":" outside quotes.
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos)
        return false;
    const std::vector<std::string_view> head = SplitOutsideQuotes(line.substr(0, colon), ';');
    // head always has at least one part, so front() exists even for a line that begins with ':'.
    std::string_view name = head.front();
    // A group prefix such as item1.TEL becomes TEL; rfind takes the part after the last dot.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    property->name = std::move(upper);
    for (std::size_t i = 1; i < head.size(); ++i) {
        const std::string_view parameter = head[i];
        const auto equals = parameter.find('=');
        // Without '=', substr(0, npos) is the whole parameter, so a bare CELL becomes the key
        // "cell".
        const std::string key = LowerAscii(parameter.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : parameter.substr(equals + 1);
        if (equals == std::string_view::npos) {
            // 2.1 lets the values stand alone: "TEL;CELL;VOICE:", "NOTE;QUOTED-PRINTABLE:".
            if (key == "quoted-printable")
                property->quotedPrintable = true;
            else
                property->types.push_back(key);
        } else if (key == "type") {
            AddTypes(value, &property->types);
        } else if (key == "encoding") {
            // An ENCODING of any other value clears the flag again.
            property->quotedPrintable = LowerAscii(Unquoted(value)) == "quoted-printable";
        } else if (key == "charset") {
            property->charset = LowerAscii(Unquoted(value));
        }
    }
    // The value keeps everything after the first unquoted colon, later colons included, still
    // undecoded.
    property->value = std::string(line.substr(colon + 1));
    return true;
}

bool IsUtf8Charset(const std::string& charset) {
    // No CHARSET means UTF-8, and us-ascii is read as UTF-8 as well.
    return charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii";
}

// The value as UTF-8 text, escapes still in.
std::string DecodedValue(const Property& property) {
    std::string raw =
        property.quotedPrintable ? DecodeQuotedPrintable(property.value) : property.value;
    if (!IsUtf8Charset(property.charset))
        return platform::Windows1252ToUtf8(raw);  // Latin-1 and Windows-1252 alike
    return AsUtf8(raw);
}

// Removes the backslash escapes of a text value: "\n" (either case) is a line break, any other
// escaped character stands for itself.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A trailing lone backslash has nothing to escape and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            // For example, "a\,b\nc" gives "a,b", a line break and then "c".
            out.push_back(next == 'n' || next == 'N' ? '\n' : next);
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Splits a structured value at the ";" that are not escaped.
std::vector<std::string> Components(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the escaped character keeps "\;" inside its component.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == ';') {
            parts.push_back(Unescaped(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // A trailing ";" gives an empty last part, so "a;b;" has three parts.
    parts.push_back(Unescaped(text.substr(std::min(start, text.size()))));
    return parts;
}

// A list component ("Jean,Pierre"), escapes still in, as one text: its values joined by a
// blank ("\," stays an escaped comma).
std::string JoinedListRaw(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The backslash skips the next character so that an escaped comma is not replaced.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == ',')
            text[i] = ' ';
    }
    return text;
}

std::string Trimmed(std::string text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool HasType(const Property& property, std::initializer_list<std::string_view> wanted) {
    // Types are stored in lower case, so the wanted names must be lower case too.
    for (const std::string& type : property.types) {
        for (std::string_view name : wanted) {
            if (type == name)
                return true;
        }
    }
    return false;
}

void TakeProperty(const Property& property, ContactCard* card) {
    const std::string& name = property.name;
    // Every other property is ignored before any decoding.
    if (name != "N" && name != "FN" && name != "ORG" && name != "TEL" && name != "EMAIL")
        return;
    const std::string value = DecodedValue(property);
    if (name == "N") {
        // N has commas inside a component only as a list of values (escaped "\," stays).
        std::vector<std::string> parts;
        std::size_t start = 0;
        std::string_view text = value;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == ';') {
                parts.push_back(std::string(text.substr(start, i - start)));
                start = i + 1;
            }
        }
        parts.push_back(std::string(text.substr(std::min(start, text.size()))));
        const auto component = [&parts](std::size_t i) {
            return i < parts.size() ? Trimmed(Unescaped(JoinedListRaw(parts[i]))) : std::string{};
        };
        card->lastName = component(0);
        card->firstName = component(1);
    } else if (name == "FN") {
        card->fullName = Trimmed(Unescaped(value));
    } else if (name == "ORG") {
        // Only the first ORG component is kept; Components always returns at least one.
        card->company = Trimmed(Components(value).front());
    } else if (name == "TEL") {
        ContactTelephone telephone;
        std::string number = Trimmed(Unescaped(value));
        // A "tel:" URI prefix is dropped, in any case.
        if (LowerAscii(std::string_view(number).substr(0, 4)) == "tel:")
            number.erase(0, 4);
        telephone.number = std::move(number);
        // A number may be both cell and fax; choosing among the numbers is left to the card's
        // users.
        telephone.cell = HasType(property, {"cell", "mobile", "iphone"});
        telephone.fax = HasType(property, {"fax"});
        card->telephones.push_back(std::move(telephone));
    } else if (name == "EMAIL" && card->email.empty()) {
        card->email = Trimmed(Unescaped(value));
    }
}

}  // namespace

bool ReadVcards(std::string_view bytes, std::vector<ContactCard>* cards,
                ContactFileProblem* problem) {
    // The outputs are reset first, so a NotVcard result leaves `cards` empty.
    cards->clear();
    *problem = {};
    const std::string_view text = WithoutBom(bytes);

    // Physical lines, then logical ones: a line beginning with a blank or a tab continues the
    // one before (its first character dropped), and so does, in a quoted-printable value, the
    // line after one that ends with a soft break "=".
    std::string logical;
    std::size_t logicalLine = 0;
    bool inCard = false;
    bool sawCard = false;
    int nesting = 0;  // cards inside a card (2.1 AGENT) are skipped whole
    ContactCard card;

    const auto finishLogical = [&]() {
        // Runs when a new logical line starts and once at the end; lines without an unquoted colon
        // are dropped.
        if (logical.empty())
            return;
        Property property;
        const bool parsed = ParseProperty(logical, &property);
        logical.clear();
        if (!parsed)
            return;
        // BEGIN and END values are compared trimmed and in lower case, so "BEGIN: VCARD " counts.
        const std::string value = LowerAscii(Trimmed(property.value));
        if (property.name == "BEGIN" && value == "vcard") {
            sawCard = true;
            // A BEGIN inside an open card only raises nesting, so the inner card's properties and
            // END never reach the outer card.
            if (inCard) {
                ++nesting;
                return;
            }
            inCard = true;
            card = ContactCard{};
            // The line number of the BEGIN line, counted from 1.
            card.line = logicalLine;
            return;
        }
        if (property.name == "END" && value == "vcard") {
            // An END with no open card is ignored.
            if (nesting > 0) {
                --nesting;
            } else if (inCard) {
                cards->push_back(std::move(card));
                inCard = false;
            }
            return;
        }
        if (inCard && nesting == 0)
            TakeProperty(property, &card);
    };

    std::size_t lineNumber = 0;
    std::size_t position = 0;
    bool softBreak = false;
    while (position < text.size()) {
        // A line ends at CR, LF or CRLF, and a lone CR counts as a line end.
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end;
        if (position < text.size() && text[position] == '\r')
            ++position;
        if (position < text.size() && text[position] == '\n')
            ++position;
        ++lineNumber;

        // After a soft break the next line is appended whole, leading blanks included, since they
        // belong to the value.
        if (softBreak) {
            logical.append(line);
        } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t') &&
                   !logical.empty()) {
            logical.append(line.substr(1));
        } else {
            finishLogical();
            logical.assign(line);
            logicalLine = lineNumber;
        }
        // A quoted-printable value ending with "=" goes on on the next line.
        softBreak = false;
        // The test looks for "quoted-printable" anywhere before the first colon, so both
        // ENCODING=QUOTED-PRINTABLE and a bare QUOTED-PRINTABLE qualify. The "=" is removed so
        // that the decoder sees the value joined.
        if (!logical.empty() && logical.back() == '=') {
            const auto colon = logical.find(':');
            if (colon != std::string::npos &&
                LowerAscii(std::string_view(logical).substr(0, colon)).find("quoted-printable") !=
                    std::string::npos) {
                logical.pop_back();
                softBreak = true;
            }
        }
    }
    finishLogical();
    // A card still open at the end of the text is kept but marked incomplete, so callers can tell
    // it apart from a closed card.
    if (inCard) {
        card.complete = false;
        cards->push_back(std::move(card));
    }
    // Text with no BEGIN:VCARD at all fails as NotVcard; text with any card, even an unfinished
    // one, succeeds.
    if (!sawCard) {
        problem->error = ContactFileError::NotVcard;
        return false;
    }
    return true;
}

}  // namespace ondapost::contacts
