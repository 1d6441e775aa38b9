// The SMSC's message ids of the journal's provider entries, in "_SmppIds.txt" beside the
// journal. An SMSC names a message by a string of up to 65 octets while the journal's slot
// holds a number: the ids live here, so the slot layout that older files rely on stays.
//
// The file is text, one record a line, appended to as messages go and receipts come; the last
// record of an entry wins. A rewrite (through a temporary file renamed over it) keeps one
// record an entry and drops those whose journal slot is gone.
//
//     ONDAPOST-SMPP-IDS 1
//     <journal> <sent> <parts> { <id> <state> <error> } one triple a part
//
// <journal> is the entry's journal number and <sent> its sent time (the slot's FileTime, in
// decimal): a slot freed and used again by another message has another sent time. <state> is
// one of PENDING DELIVRD UNDELIV EXPIRED REJECTD DELETED UNKNOWN LOST. <id> and <error> are
// written with every octet at or below the blank, "%" and octets from 0x7F as "%XX"; an empty
// one is "-" (a lone "-" of its own is "%2D").
//
// Read as untrusted: a size bound, each line checked; a line that does not read (a torn last
// line after a crash, a hand edit) is skipped and counted, never taken in part.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/userdata/file_time.h"

namespace ondapost::data {

inline constexpr const char kSmppIdsFileName[] = "_SmppIds.txt";
inline constexpr const char kSmppIdsHeader[] = "ONDAPOST-SMPP-IDS 1";
// SMPP 3.4: a message_id is a C-octet string of up to 65 octets, its NUL included.
inline constexpr std::size_t kSmppMessageIdMax = 64;
inline constexpr std::size_t kSmppErrorMax = 32;
inline constexpr std::size_t kSmppPartsMax = 255;
inline constexpr std::size_t kSmppIdsFileMax = std::size_t{64} << 20;

// Where one part of a message stands.
enum class SmppPartState {
    Pending,        // taken by the SMSC, no final state yet
    Delivered,      // DELIVRD
    Undeliverable,  // UNDELIV
    Expired,        // EXPIRED
    Rejected,       // REJECTD
    Deleted,        // DELETED
    Unknown,        // UNKNOWN: final, the SMSC does not know what became of it
    Lost,           // sent, and the link ended before the SMSC answered: it may have gone
};

const char* SmppPartStateWord(SmppPartState state);
bool SmppPartStateOfWord(std::string_view word, SmppPartState* state);

struct SmppPart {
    std::string messageId;  // empty when the SMSC gave none (a lost part)
    SmppPartState state = SmppPartState::Pending;
    std::string error;  // the SMSC's error code as it wrote it ("000"); empty: none
    bool operator==(const SmppPart&) const = default;
};

// A journal entry, as the journal keeps it: its number and its sent time.
struct SmppEntryKey {
    std::int32_t journalNumber = 0;
    FileTime sentTime = 0;
    auto operator<=>(const SmppEntryKey&) const = default;
};

struct SmppIdRecord {
    SmppEntryKey key;
    std::vector<SmppPart> parts;
    bool operator==(const SmppIdRecord&) const = default;
};

// One line, its "\n" included. False (and nothing) when the record cannot be stored: no part,
// more than 255, an id or an error past its bound.
bool FormatSmppIdRecord(const SmppIdRecord& record, std::string* line);
// One line without its "\n"; false when it does not read.
bool ParseSmppIdRecord(std::string_view line, SmppIdRecord* record);

enum class SmppIdsLoad {
    Ok,           // read (a missing file is an empty one); bad lines counted
    Unreadable,   // could not be opened or read
    TooLarge,     // past kSmppIdsFileMax: left as it is
    NewerFormat,  // another version's header: left as it is, never written
};

class SmppIdFile {
  public:
    // Reads `path` (kept for the writes). Puts and rewrites are refused unless it gave Ok.
    SmppIdsLoad Load(const std::string& path);

    // Lines skipped as unreadable, and lines read in all (records, superseded ones included).
    std::size_t badLines() const { return badLines_; }
    std::size_t recordLines() const { return recordLines_; }

    const std::map<SmppEntryKey, SmppIdRecord>& Records() const { return records_; }
    const SmppIdRecord* Find(const SmppEntryKey& key) const;
    // The entry one of whose parts carries `messageId`, and that part.
    bool FindMessageId(const std::string& messageId, SmppEntryKey* key, std::size_t* part) const;

    // Keeps `record` as its entry's and appends its line. False when it cannot be stored or
    // written; the file then ends with whole lines only, as it did.
    bool Put(const SmppIdRecord& record);

    // Writes the file anew with one line an entry, leaving out the entries `keep` refuses.
    bool Rewrite(const std::function<bool(const SmppEntryKey&)>& keep);
    // A rewrite is worth it when superseded and bad lines outnumber the live ones.
    bool WorthRewriting() const;

  private:
    void Index(const SmppIdRecord& record);

    std::string path_;
    bool loaded_ = false;
    std::map<SmppEntryKey, SmppIdRecord> records_;
    std::map<std::string, std::pair<SmppEntryKey, std::size_t>> byId_;
    std::size_t badLines_ = 0;
    std::size_t recordLines_ = 0;
};

}  // namespace ondapost::data
