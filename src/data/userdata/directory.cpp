/*
 * Turns 196-byte directory slots into DirectoryEntry values and back, and keeps one user's view of
 * the directory: the open DataFile, a SlotIndex over its slots, the current entry with its number,
 * and an optional search. ReadEntry, NextEntry and both Find calls walk live slots through
 * NextEntryAfter, which decodes each slot offered and keeps one only when it matches the search.
 * Writes encode the current entry into a slot and report it to the SlotIndex; appending, deleting
 * and counter additions run under the file's advisory lock.
 */
#include "data/userdata/directory.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "data/userdata/byte_fields.h"
#include "data/userdata/text_compare.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

// Slots read and written in one piece when adding to counters.
constexpr std::int64_t kCounterBlock = 256;

}  // namespace

// Each text goes into the width up to the next field's offset (21 bytes for names, 17 for numbers,
// 51 for the email); reserved bytes pass through as they are.
void EncodeDirectoryEntry(const DirectoryEntry& e, std::uint8_t slot[kDirectoryEntrySize]) {
    PutI32(slot + 0, e.id);
    CopyBounded(slot + 4, 21, e.lastName);
    CopyBounded(slot + 25, 21, e.firstName);
    CopyBounded(slot + 46, 17, e.mobileNumber);
    CopyBounded(slot + 63, 51, e.email);
    CopyBounded(slot + 114, 17, e.faxNumber);
    std::memcpy(slot + 131, e.reserved131, 41);
    PutI16(slot + 172, e.sentCount);
    PutI16(slot + 174, e.acceptedCount);
    for (int i = 0; i < 5; ++i) {
        PutI32(slot + 176 + 4 * i, e.reserved176[i]);
    }
}

void DecodeDirectoryEntry(const std::uint8_t slot[kDirectoryEntrySize], DirectoryEntry* e) {
    e->id = GetI32(slot + 0);
    GetText(e->lastName, 21, slot + 4);
    GetText(e->firstName, 21, slot + 25);
    GetText(e->mobileNumber, 17, slot + 46);
    GetText(e->email, 51, slot + 63);
    GetText(e->faxNumber, 17, slot + 114);
    std::memcpy(e->reserved131, slot + 131, 41);
    e->sentCount = GetI16(slot + 172);
    e->acceptedCount = GetI16(slot + 174);
    for (int i = 0; i < 5; ++i) {
        e->reserved176[i] = GetI32(slot + 176 + 4 * i);
    }
}

DirectoryListFields ListFieldsOf(const std::uint8_t slot[kDirectoryEntrySize]) {
    // A text fills its field but for the last byte, which GetText forces to NUL.
    const auto text = [slot](std::size_t offset, std::size_t width) {
        const char* start = reinterpret_cast<const char*>(slot + offset);
        // strnlen stops one byte short of the field, so a 21-byte name with no NUL inside still
        // yields at most 20 characters, as DecodeDirectoryEntry would.
        return std::string_view(start, strnlen(start, width - 1));
    };
    return {text(4, 21), text(25, 21), text(46, 17), GetI16(slot + 172), GetI16(slot + 174)};
}

bool DirectoryFile::OpenDirectory(const std::string& name, FileAccess access,
                                  OpenOutcome* outcome) {
    if (IsOpen()) {
        return false;
    }
    // The format takes the normalizer set at this moment, so SetNumberNormalizer must come first
    // for a 1.0 upgrade to use it.
    DirectoryFormat format(normalize_);
    if (!OpenVersionedFile(file_, UserDataPath(name), access, true, format, outcome)) {
        return false;
    }
    ClearCurrent();
    return true;
}

bool DirectoryFile::CreateDirectoryFile(const std::string& name) {
    if (IsOpen()) {
        return false;
    }
    DirectoryFormat format(normalize_);
    if (!CreateVersionedFile(file_, UserDataPath(name), format)) {
        return false;
    }
    ClearCurrent();
    return true;
}

void DirectoryFile::CloseDirectory() {
    file_.Close();
    slots_.Forget();
    ClearCurrent();
}

void DirectoryFile::ClearCurrent() {
    current_ = DirectoryEntry{};
    currentNumber_ = 0;
    search_ = Search::None;
    searchText_.clear();
}

bool DirectoryFile::Matches(const DirectoryEntry& entry) const {
    // A mobile number must match byte for byte, a last name ignoring case; with no search every
    // live entry matches.
    switch (search_) {
        case Search::ByMobile:
            return std::strcmp(entry.mobileNumber, searchText_.c_str()) == 0;
        case Search::ByName:
            return EqualsIgnoringCase1252(entry.lastName, searchText_.c_str());
        case Search::None:
            break;
    }
    return true;
}

std::int32_t DirectoryFile::ReadEntry(std::int32_t n) {
    // The search is cleared before the checks, so a following NextEntry walks all live entries;
    // starting after n - 1 lets slot n itself be found.
    search_ = Search::None;
    if (!IsOpen() || n < 1) {
        return 0;
    }
    file_.DropCache();  // a new walk sees what other handles wrote
    return NextEntryAfter(n - 1);
}

std::int32_t DirectoryFile::NextEntry() {
    return IsOpen() ? NextEntryAfter(currentNumber_) : 0;
}

std::int32_t DirectoryFile::NextEntryAfter(std::int32_t start) {
    DirectoryEntry entry;
    // Each live slot is decoded into `entry` and offered to Matches; current_ and currentNumber_
    // change only when a number comes back.
    const std::int32_t n = slots_.NextLive(start, &walkCount_, [&](const std::uint8_t* slot) {
        DecodeDirectoryEntry(slot, &entry);
        return Matches(entry);
    });
    if (n != 0) {
        current_ = entry;
        currentNumber_ = n;
    }
    return n;
}

std::int32_t DirectoryFile::FindEntryByMobile(const char* number) {
    if (!IsOpen() || number == nullptr) {
        return 0;
    }
    file_.DropCache();
    search_ = Search::ByMobile;
    searchText_ = number;
    return NextEntryAfter(0);
}

std::int32_t DirectoryFile::FindEntryByName(const char* name) {
    if (!IsOpen() || name == nullptr) {
        return 0;
    }
    file_.DropCache();
    search_ = Search::ByName;
    searchText_ = name;
    return NextEntryAfter(0);
}

bool DirectoryFile::WriteSlot(std::int64_t n, std::int32_t id) {
    DirectoryEntry written = current_;
    written.id = id;
    std::uint8_t slot[kDirectoryEntrySize];
    EncodeDirectoryEntry(written, slot);
    if (!file_.Write(slots_.SlotOffset(n), slot, sizeof slot)) {
        return false;
    }
    // The index learns whether the slot is now live, that is whether its id is 1 or more.
    slots_.NoteWritten(n, id >= 1);
    return true;
}

bool DirectoryFile::AppendEntry() {
    if (!IsOpen()) {
        return false;
    }
    // Search and write under one lock: another writer cannot take the slot in between.
    DataFileLock lock(file_);
    std::int64_t n = slots_.FindFree();
    // Slot numbers are stored as 32-bit ids, so a free slot past INT_MAX cannot be used.
    if (n > INT_MAX || !WriteSlot(n, static_cast<std::int32_t>(n))) {
        return false;
    }
    currentNumber_ = static_cast<std::int32_t>(n);
    current_.id = currentNumber_;
    return true;
}

bool DirectoryFile::UpdateEntry() {
    // Slot 0 would lie inside the file header.
    if (!IsOpen() || currentNumber_ < 1) {
        return false;
    }
    // No lock, as for a journal write-back: the slot stays live under its id, the bytes go
    // in one positioned write, and no free-slot search can be misled by it.
    current_.id = currentNumber_;
    return WriteSlot(currentNumber_, currentNumber_);
}

bool DirectoryFile::DeleteEntry() {
    if (!IsOpen() || currentNumber_ < 1) {
        return false;
    }
    std::uint8_t freed[4];
    // Only the 4-byte id is overwritten with -1, which marks the slot free; the rest of its bytes
    // stay in the file.
    PutI32(freed, -1);
    DataFileLock lock(file_);
    if (!file_.Write(slots_.SlotOffset(currentNumber_), freed, sizeof freed)) {
        return false;
    }
    slots_.NoteWritten(currentNumber_, false);
    return true;
}

bool DirectoryFile::AddToCounters(std::vector<CounterAddition> additions) {
    if (!IsOpen()) {
        return false;
    }
    // Sorting the caller's copy by entry number puts neighbouring slots side by side, so they are
    // read and written as one block.
    std::sort(additions.begin(), additions.end(),
              [](const CounterAddition& a, const CounterAddition& b) { return a.entry < b.entry; });
    DataFileLock lock(file_);
    const std::int64_t count = slots_.SlotCount();
    std::vector<std::uint8_t> block;
    bool written = true;
    std::size_t i = 0;
    while (i < additions.size()) {
        const std::int64_t first = additions[i].entry;
        if (first < 1 || first > count) {
            ++i;
            continue;
        }
        // The run of neighbouring slots from `first` that this call changes.
        std::size_t end = i;
        std::int64_t last = first;
        // Equal numbers extend a run too: entries 3, 3, 4, 6 make one run over slots 3-4 (392
        // bytes, both additions for 3 applied in turn) and a new run at 6; a run spans at most 256
        // slots.
        while (end < additions.size() && additions[end].entry <= last + 1 &&
               additions[end].entry <= count && additions[end].entry - first < kCounterBlock) {
            last = additions[end].entry;
            ++end;
        }
        const auto size = static_cast<std::size_t>(last - first + 1) * kDirectoryEntrySize;
        block.resize(size);
        file_.DropCache();  // the counters as they are now, whoever wrote them
        if (!file_.ReadExact(slots_.SlotOffset(first), block.data(), size)) {
            written = false;
            // A failed read skips the whole run and marks the result failed, yet the runs after it
            // are still tried.
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            std::uint8_t* slot =
                block.data() +
                static_cast<std::size_t>(additions[i].entry - first) * kDirectoryEntrySize;
            // A slot freed since the caller looked (id below 1) is written back exactly as it was
            // read.
            if (GetI32(slot) < 1) {
                continue;
            }
            PutI16(slot + 172, static_cast<std::int16_t>(GetI16(slot + 172) + additions[i].sent));
            PutI16(slot + 174,
                   static_cast<std::int16_t>(GetI16(slot + 174) + additions[i].accepted));
        }
        // The write comes first in the expression, so it runs even when an earlier run already
        // failed.
        written = file_.Write(slots_.SlotOffset(first), block.data(), size) && written;
    }
    return written;
}

}  // namespace ondapost::data
