// The directory of recipients, "_Directory.sms": 196-byte slots after the file header.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/userdata/data_file.h"
#include "data/userdata/slot_index.h"
#include "data/userdata/versioned_file.h"

namespace ondapost::data {

struct DirectoryEntry {
    std::int32_t id;  // the slot's own number; below 1 when the slot is free
    char lastName[21];
    char firstName[21];
    char mobileNumber[17];  // international form
    char email[51];
    char faxNumber[17];
    std::uint8_t reserved131[41];  // carried unchanged
    std::int16_t sentCount;
    std::int16_t acceptedCount;
    std::int32_t reserved176[5];  // carried unchanged
};

inline constexpr std::size_t kDirectoryEntrySize = 196;
static_assert(sizeof(DirectoryEntry) == kDirectoryEntrySize);
static_assert(offsetof(DirectoryEntry, lastName) == 4);
static_assert(offsetof(DirectoryEntry, firstName) == 25);
static_assert(offsetof(DirectoryEntry, mobileNumber) == 46);
static_assert(offsetof(DirectoryEntry, email) == 63);
static_assert(offsetof(DirectoryEntry, faxNumber) == 114);
static_assert(offsetof(DirectoryEntry, reserved131) == 131);
static_assert(offsetof(DirectoryEntry, sentCount) == 172);
static_assert(offsetof(DirectoryEntry, acceptedCount) == 174);
static_assert(offsetof(DirectoryEntry, reserved176) == 176);

inline constexpr const char kDirectoryKeyword[] = "ONDAPOSTDIRECTORY";
inline constexpr FileVersion kDirectoryVersion{1, 1};

void EncodeDirectoryEntry(const DirectoryEntry& entry, std::uint8_t slot[kDirectoryEntrySize]);
void DecodeDirectoryEntry(const std::uint8_t slot[kDirectoryEntrySize], DirectoryEntry* entry);

// The fields the recipient lists show, read straight from a slot's bytes as ReadEntry would
// leave them; the texts point into the slot.
struct DirectoryListFields {
    std::string_view lastName;
    std::string_view firstName;
    std::string_view mobileNumber;
    std::int16_t sentCount;
    std::int16_t acceptedCount;
};
DirectoryListFields ListFieldsOf(const std::uint8_t slot[kDirectoryEntrySize]);

// Rewrites a mobile number (a NUL-terminated text in a buffer of `size` bytes) in its
// international form; false leaves it as it was.
using NumberNormalizer = std::function<bool(char* number, std::size_t size)>;

// The directory file's format, with the converter from version 1.0 (152-byte slots).
class DirectoryFormat : public VersionedFormat {
  public:
    explicit DirectoryFormat(NumberNormalizer normalize) : normalize_(std::move(normalize)) {}
    const char* Keyword() const override { return kDirectoryKeyword; }
    FileVersion Current() const override { return kDirectoryVersion; }
    bool CanUpgrade(FileVersion version) const override { return version == FileVersion{1, 0}; }
    bool Upgrade(FileVersion version, DataFile& from, DataFile& to) const override;

  private:
    NumberNormalizer normalize_;
};

// What to add to the message counters of one entry (a send run's statistics).
struct CounterAddition {
    std::int32_t entry;
    int sent;
    int accepted;
};

// One user of the directory: the open file, the current entry and an optional search.
class DirectoryFile {
  public:
    DirectoryFile() = default;
    DirectoryFile(const DirectoryFile&) = delete;
    DirectoryFile& operator=(const DirectoryFile&) = delete;

    // How the 1.0 upgrade puts mobile numbers in international form; without it they stay as
    // they were.
    void SetNumberNormalizer(NumberNormalizer normalize) { normalize_ = std::move(normalize); }

    // Opens the directory (upgrading an older one); `outcome` (when given) says why it did not
    // open. Only a missing directory may be created with CreateDirectoryFile.
    bool OpenDirectory(const std::string& name, FileAccess access = FileAccess::ReadWrite,
                       OpenOutcome* outcome = nullptr);
    bool CreateDirectoryFile(const std::string& name);
    void CloseDirectory();
    bool IsOpen() const { return file_.IsOpen(); }

    // The first live entry at slot `n` or after becomes current; its number, or 0.
    std::int32_t ReadEntry(std::int32_t n);
    // The next live entry matching the current search becomes current; its number, or 0.
    std::int32_t NextEntry();
    // The number of slots, live or free: at most that many entries.
    std::int64_t SlotCount() const { return IsOpen() ? slots_.SlotCount() : 0; }
    // Gives the number and the bytes of each live slot, in slot order, to `visit(n, slot)`
    // (the bytes are valid during the call), without decoding whole entries: a list of
    // thousands reads its few fields with ListFieldsOf. The current entry stays as it was.
    template <typename Visit>
    void VisitEntries(Visit&& visit) {
        if (!IsOpen()) {
            return;
        }
        const std::uint8_t* bytes = nullptr;
        const auto take = [&bytes](const std::uint8_t* slot) {
            bytes = slot;
            return true;
        };
        for (std::int32_t n = slots_.NextLive(0, &walkCount_, take); n != 0;
             n = slots_.NextLive(n, &walkCount_, take)) {
            visit(n, bytes);
            if (n == INT_MAX) {
                break;
            }
        }
    }
    // Searches from the first slot for a mobile number written exactly so.
    std::int32_t FindEntryByMobile(const char* number);
    // Searches from the first slot for a last name, without regard to case.
    std::int32_t FindEntryByName(const char* name);
    // Writes the current entry into the first free slot (or after the last one); that slot
    // becomes current.
    bool AppendEntry();
    // Writes the current entry back into the current slot; false when there is none.
    bool UpdateEntry();
    // Frees the current slot; false when there is none.
    bool DeleteEntry();
    // Adds to the counters of many entries at once, each as ReadEntry, a change of the
    // counters and UpdateEntry would: neighbouring slots are read afresh and written back in
    // one piece, under the file's lock, so no entry added or deleted meanwhile is written over.
    // A slot that holds no live entry any more is left alone. The current entry stays as it
    // was. False when a read or a write failed.
    bool AddToCounters(std::vector<CounterAddition> additions);

    DirectoryEntry& Current() { return current_; }
    const DirectoryEntry& Current() const { return current_; }
    std::int32_t CurrentNumber() const { return currentNumber_; }

  private:
    enum class Search { None, ByMobile, ByName };

    void ClearCurrent();
    bool Matches(const DirectoryEntry& entry) const;
    // The walk behind ReadEntry, NextEntry and the searches; a walk that finds nothing leaves
    // the current entry and its number as they were, so no later write lands elsewhere.
    std::int32_t NextEntryAfter(std::int32_t start);
    bool WriteSlot(std::int64_t n, std::int32_t id);

    DataFile file_;
    SlotIndex slots_{file_, kDirectoryEntrySize};
    NumberNormalizer normalize_;
    DirectoryEntry current_{};
    std::int32_t currentNumber_ = 0;
    std::int64_t walkCount_ = 0;  // slots known to exist during a walk
    Search search_ = Search::None;
    std::string searchText_;
};

}  // namespace ondapost::data
