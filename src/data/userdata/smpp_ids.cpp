/*
 * Reads, writes and indexes the text file that ties journal entries to SMSC message ids.
 * FormatSmppIdRecord and ParseSmppIdRecord turn records into lines and back, with AppendEscaped
 * and Unescape handling the octets of ids and errors. SmppIdFile::Load must give Ok before Put or
 * Rewrite is accepted. Load keeps each entry's record in records_ and each non-empty message id in
 * byId_. Put appends a line and then indexes it, Rewrite writes the file again from records_, and
 * WorthRewriting says when that pays.
 */
#include "data/userdata/smpp_ids.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "data/userdata/data_file.h"

namespace ondapost::data {
namespace {

// Kept in the order of SmppPartState, so an enum value is its word's index both ways.
constexpr const char* kStateWords[] = {"PENDING", "DELIVRD", "UNDELIV", "EXPIRED",
                                       "REJECTD", "DELETED", "UNKNOWN", "LOST"};

// Blank, control octets, '%' and every octet from 0x7F are escaped, so a written field never holds
// a blank or a line end.
bool NeedsEscape(unsigned char octet) {
    return octet <= 0x20 || octet == '%' || octet >= 0x7F;
}

void AppendEscaped(std::string_view value, std::string* out) {
    if (value.empty() || value == "-") {
        out->append(value.empty() ? "-" : "%2D");
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // For example "a b" is written "a%20b" and an octet 0xE9 becomes "%E9", high nibble first.
    for (const char c : value) {
        const auto octet = static_cast<unsigned char>(c);
        if (NeedsEscape(octet)) {
            out->push_back('%');
            out->push_back(kHex[octet >> 4]);
            out->push_back(kHex[octet & 0x0F]);
        } else {
            out->push_back(c);
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of an escaped field, at most `bound` octets; false for a bad escape or an octet
// that should have been escaped.
bool Unescape(std::string_view field, std::size_t bound, std::string* value) {
    value->clear();
    if (field == "-")
        return true;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const auto octet = static_cast<unsigned char>(field[at]);
        if (octet == '%') {
            // Two hex digits must follow: in "ab%4" the '%' at 2 has at + 2 equal to the size, so
            // the field is refused.
            if (at + 2 >= field.size())
                return false;
            const int high = HexValue(field[at + 1]);
            const int low = HexValue(field[at + 2]);
            if (high < 0 || low < 0)
                return false;
            value->push_back(static_cast<char>(high * 16 + low));
            at += 2;
        } else if (NeedsEscape(octet)) {
            return false;
        } else {
            value->push_back(field[at]);
        }
        if (value->size() > bound)
            return false;
    }
    return !field.empty();
}

// The blank-separated fields of a line; false past `most` of them or for an empty one.
bool SplitFields(std::string_view line, std::size_t most, std::vector<std::string_view>* fields) {
    fields->clear();
    std::size_t start = 0;
    // The loop runs on while start equals the size, so a blank at the end, two blanks in a row or
    // an empty line give an empty field and fail: in "1 2 " start reaches 4 and blank is 4 too.
    // The count is checked before each push, so one field past `most` is refused.
    while (start <= line.size()) {
        const std::size_t blank = std::min(line.find(' ', start), line.size());
        if (blank == start || fields->size() == most)
            return false;
        fields->push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
    return true;
}

template <typename Number>
bool ParseDecimal(std::string_view text, Number* value) {
    // Each number has one spelling: "0" is taken, but "07" and texts over 20 digits are not.
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0'))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Loops over partial writes and restarts on EINTR; a write of zero octets ends it as a failure, so
// it cannot loop forever.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

const char* SmppPartStateWord(SmppPartState state) {
    return kStateWords[static_cast<int>(state)];
}

bool SmppPartStateOfWord(std::string_view word, SmppPartState* state) {
    for (std::size_t i = 0; i < std::size(kStateWords); ++i) {
        if (word == kStateWords[i]) {
            *state = static_cast<SmppPartState>(i);
            return true;
        }
    }
    return false;
}

bool FormatSmppIdRecord(const SmppIdRecord& record, std::string* line) {
    if (record.parts.empty() || record.parts.size() > kSmppPartsMax)
        return false;
    // For entry 7 sent at 1234 with one delivered part of id "ab" and no error, the line is "7
    // 1234 1 ab DELIVRD -\n".
    std::string text = std::to_string(record.key.journalNumber) + ' ' +
                       std::to_string(record.key.sentTime) + ' ' +
                       std::to_string(record.parts.size());
    for (const SmppPart& part : record.parts) {
        if (part.messageId.size() > kSmppMessageIdMax || part.error.size() > kSmppErrorMax)
            return false;
        text += ' ';
        AppendEscaped(part.messageId, &text);
        text += ' ';
        text += SmppPartStateWord(part.state);
        text += ' ';
        AppendEscaped(part.error, &text);
    }
    text += '\n';
    *line = std::move(text);
    return true;
}

bool ParseSmppIdRecord(std::string_view line, SmppIdRecord* record) {
    std::vector<std::string_view> fields;
    // At most 3 + 3 * 255 = 768 fields, and at least 6: the three numbers and one part's triple.
    if (!SplitFields(line, 3 + 3 * kSmppPartsMax, &fields) || fields.size() < 6)
        return false;
    SmppIdRecord parsed;
    std::size_t count = 0;
    // The part count must match the fields exactly: a count of 2 needs 9 fields.
    if (!ParseDecimal(fields[0], &parsed.key.journalNumber) || parsed.key.journalNumber < 1 ||
        !ParseDecimal(fields[1], &parsed.key.sentTime) || !ParseDecimal(fields[2], &count) ||
        count < 1 || count > kSmppPartsMax || fields.size() != 3 + 3 * count)
        return false;
    parsed.parts.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        SmppPart& part = parsed.parts[i];
        const std::string_view* triple = &fields[3 + 3 * i];
        if (!Unescape(triple[0], kSmppMessageIdMax, &part.messageId) ||
            !SmppPartStateOfWord(triple[1], &part.state) ||
            !Unescape(triple[2], kSmppErrorMax, &part.error))
            return false;
    }
    *record = std::move(parsed);
    return true;
}

// All state is cleared first, so a load that does not give Ok leaves loaded_ false, and later Put
// and Rewrite calls refuse.
SmppIdsLoad SmppIdFile::Load(const std::string& path) {
    path_ = path;
    loaded_ = false;
    records_.clear();
    byId_.clear();
    badLines_ = 0;
    recordLines_ = 0;
    // O_NONBLOCK keeps the open from waiting on a FIFO at `path`; fstat then refuses anything but
    // a regular file. A missing file loads as an empty one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            return SmppIdsLoad::Unreadable;
        loaded_ = true;
        return SmppIdsLoad::Ok;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return SmppIdsLoad::Unreadable;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return SmppIdsLoad::Unreadable;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kSmppIdsFileMax) {
            ::close(fd);
            return SmppIdsLoad::TooLarge;
        }
    }
    ::close(fd);

    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const bool torn = end == std::string::npos;
        std::string_view line(text.data() + start, (torn ? text.size() : end) - start);
        // A last line without its "\n" was cut short while written: never taken as a record.
        // A first line naming another version still marks the file as that version's: the
        // next append would complete it.
        if (torn && !(first && line.starts_with("ONDAPOST-SMPP-IDS "))) {
            ++badLines_;
            break;
        }
        start = torn ? text.size() : end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);  // edited on another system
        if (first && line.starts_with("ONDAPOST-SMPP-IDS ")) {
            first = false;
            // Another version's number: its lines may mean something else, so none is read.
            const std::string_view version = line.substr(std::strlen("ONDAPOST-SMPP-IDS "));
            std::uint32_t number = 0;
            // Only a decimal suffix other than 1 in its one spelling, as in "ONDAPOST-SMPP-IDS 2",
            // stops the load with loaded_ false. A suffix such as "x" or "01" counts as a bad
            // line, and reading goes on.
            if (line != kSmppIdsHeader && ParseDecimal(version, &number))
                return SmppIdsLoad::NewerFormat;
            if (line != kSmppIdsHeader)
                ++badLines_;
            continue;
        }
        first = false;
        if (line.empty() || line.front() == '#')
            continue;
        SmppIdRecord record;
        if (!ParseSmppIdRecord(line, &record)) {
            ++badLines_;
            continue;
        }
        ++recordLines_;
        Index(record);
    }
    loaded_ = true;
    return SmppIdsLoad::Ok;
}

// A later record for the same key replaces the earlier one. Its old ids leave byId_ first, so an
// id the new record no longer carries stops finding the entry. Empty ids are never indexed.
void SmppIdFile::Index(const SmppIdRecord& record) {
    const auto old = records_.find(record.key);
    if (old != records_.end()) {
        for (const SmppPart& part : old->second.parts)
            byId_.erase(part.messageId);
    }
    for (std::size_t i = 0; i < record.parts.size(); ++i) {
        if (!record.parts[i].messageId.empty())
            byId_[record.parts[i].messageId] = {record.key, i};
    }
    records_[record.key] = record;
}

const SmppIdRecord* SmppIdFile::Find(const SmppEntryKey& key) const {
    const auto found = records_.find(key);
    return found == records_.end() ? nullptr : &found->second;
}

bool SmppIdFile::FindMessageId(const std::string& messageId, SmppEntryKey* key,
                               std::size_t* part) const {
    const auto found = byId_.find(messageId);
    if (messageId.empty() || found == byId_.end())
        return false;
    *key = found->second.first;
    *part = found->second.second;
    return true;
}

bool SmppIdFile::Put(const SmppIdRecord& record) {
    std::string line;
    // Formatting comes first, so nothing touches the disk for a record that cannot be stored.
    if (!loaded_ || record.key.journalNumber < 1 || !FormatSmppIdRecord(record, &line))
        return false;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    bool written = size >= 0;
    if (written && size == 0)
        line = std::string(kSmppIdsHeader) + "\n" + line;
    if (written && size > 0) {
        // A torn last line gets its end first, so that the new record starts a line.
        char last = '\n';
        written = ::pread(fd, &last, 1, size - 1) == 1;
        if (written && last != '\n')
            line.insert(line.begin(), '\n');
    }
    written = written && WriteAll(fd, line.data(), line.size());
    // A full disk: what went in of the line goes again, so the file keeps whole lines.
    if (!written && size >= 0 && ::ftruncate(fd, size) != 0)
        written = false;
    ::close(fd);
    if (!written)
        return false;
    // Memory changes only after the line is written, so a failed Put leaves records_ and byId_ as
    // they were.
    ++recordLines_;
    Index(record);
    return true;
}

bool SmppIdFile::Rewrite(const std::function<bool(const SmppEntryKey&)>& keep) {
    if (!loaded_)
        return false;
    // Built from records_, which already holds one record an entry in key order. An entry whose
    // record no longer formats is dropped, as are the refused ones.
    std::string text = std::string(kSmppIdsHeader) + "\n";
    std::map<SmppEntryKey, SmppIdRecord> kept;
    for (const auto& [key, record] : records_) {
        std::string line;
        if (!keep(key) || !FormatSmppIdRecord(record, &line))
            continue;
        text += line;
        kept.emplace(key, record);
    }
    // Memory is replaced only after the file is, so a failed replace leaves records_ and byId_
    // untouched.
    if (!ReplaceFileContent(path_, text.data(), text.size()))
        return false;
    records_.clear();
    byId_.clear();
    for (const auto& [key, record] : kept)
        Index(record);
    recordLines_ = records_.size();
    badLines_ = 0;
    return true;
}

bool SmppIdFile::WorthRewriting() const {
    // recordLines_ never falls below records_.size(): each indexed record is counted, and Rewrite
    // makes the two equal. With 100 entries, 300 record lines and 10 bad lines, dead is 210, above
    // both 64 and 100.
    const std::size_t dead = recordLines_ - records_.size() + badLines_;
    return dead > 64 && dead > records_.size();
}

}  // namespace ondapost::data
