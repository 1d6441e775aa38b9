#include "data/userdata/send_report.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "data/userdata/byte_fields.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

// Slots read at once when looking backwards for the last batch.
constexpr std::int64_t kBackwardBlock = 64;
// How much UpdateReportSoon holds back at most: slots, and time since the last write.
constexpr std::size_t kMostHeld = 256;
constexpr std::chrono::milliseconds kLongestHold{50};

}  // namespace

StateFinality FinalityOfState(int state) {
    switch (state) {
        case 1:
        case 2:
        case 3:
        case 99:
            return StateFinality::Final;
        case 12:
        case 13:
        case 18:
        case 19:
        case 21:
            return StateFinality::NotFinal;
        default:
            return StateFinality::Unknown;
    }
}

void EncodeSendReportEntry(const SendReportEntry& e, std::uint8_t slot[kSendReportEntrySize]) {
    PutI32(slot + 0, e.id);
    PutI32(slot + 4, e.journalNumber);
    PutI32(slot + 8, e.batchNumber);
    PutI32(slot + 12, e.messageRef);
    PutU64(slot + 16, e.sentTime);
    PutU64(slot + 24, e.finalTime);
    PutU8(slot + 32, e.flags);
    PutU8(slot + 33, e.state);
    PutI16(slot + 34, e.detail);
    CopyBounded(slot + 36, 60, e.recipientLabel);
    CopyBounded(slot + 96, 17, e.recipientNumber);
    PutU8(slot + 113, e.reserved113);
    PutI16(slot + 114, e.cost);
    CopyBounded(slot + 116, 624, e.messageText);
    std::memcpy(slot + 740, e.reserved740, 100);
}

void DecodeSendReportEntry(const std::uint8_t slot[kSendReportEntrySize], SendReportEntry* e) {
    e->id = GetI32(slot + 0);
    e->journalNumber = GetI32(slot + 4);
    e->batchNumber = GetI32(slot + 8);
    e->messageRef = GetI32(slot + 12);
    e->sentTime = GetU64(slot + 16);
    e->finalTime = GetU64(slot + 24);
    e->flags = slot[32];
    e->state = slot[33];
    e->detail = GetI16(slot + 34);
    GetText(e->recipientLabel, 60, slot + 36);
    GetText(e->recipientNumber, 17, slot + 96);
    e->reserved113 = slot[113];
    e->cost = GetI16(slot + 114);
    GetText(e->messageText, 624, slot + 116);
    std::memcpy(e->reserved740, slot + 740, 100);
}

bool SendReportFile::OpenSendReport(const std::string& name, OpenOutcome* outcome) {
    if (IsOpen()) {
        return false;
    }
    SendReportFormat format;
    if (!OpenVersionedFile(file_, UserDataPath(name), FileAccess::ReadWrite, true, format,
                           outcome)) {
        return false;
    }
    Reset();
    return true;
}

bool SendReportFile::CreateSendReport(const std::string& name) {
    if (IsOpen()) {
        return false;
    }
    SendReportFormat format;
    if (!CreateVersionedFile(file_, UserDataPath(name), format)) {
        return false;
    }
    Reset();
    return true;
}

void SendReportFile::CloseSendReport() {
    FlushUpdates();
    file_.Close();
    Reset();
}

void SendReportFile::Reset() {
    slots_.Forget();
    batch_ = BatchMemo{};
    current_ = SendReportEntry{};
    currentNumber_ = 0;
    appendedAtEnd_ = 0;
}

bool SendReportFile::FindLastBatch(std::int64_t from, std::int64_t to, std::int64_t* slot,
                                   std::int32_t* batch) {
    std::vector<std::uint8_t> block;
    while (from > to) {
        std::int64_t first = std::max(to + 1, from - kBackwardBlock + 1);
        auto count = static_cast<std::size_t>(from - first + 1);
        block.resize(count * kSendReportEntrySize);
        if (!file_.ReadExact(slots_.SlotOffset(first), block.data(), block.size())) {
            return false;
        }
        for (std::size_t i = count; i-- > 0;) {
            const std::uint8_t* at = block.data() + i * kSendReportEntrySize;
            if (GetI32(at) >= 1 && GetI32(at + 8) > 0) {
                *slot = first + static_cast<std::int64_t>(i);
                *batch = GetI32(at + 8);
                return true;
            }
        }
        from = first - 1;
    }
    return false;
}

std::int32_t SendReportFile::NextBatchNumber() {
    if (!IsOpen()) {
        return 1;
    }
    FlushUpdates();
    std::int64_t count = slots_.SlotCount();
    if (!batch_.valid || count < batch_.slotCount) {
        batch_ = BatchMemo{};
        batch_.valid = true;
    }
    // Only slots added since the last look (by anyone) need reading.
    if (count > batch_.slotCount) {
        file_.DropCache();
        std::int64_t slot = 0;
        std::int32_t batch = 0;
        if (FindLastBatch(count, batch_.slotCount, &slot, &batch)) {
            batch_.slot = slot;
            batch_.batch = batch;
        }
        batch_.slotCount = count;
    }
    if (batch_.slot == 0 || batch_.batch == INT_MAX) {
        return 1;
    }
    return batch_.batch + 1;
}

void SendReportFile::NoteBatchWrite(std::int64_t n, std::int32_t id, std::int32_t batchNumber) {
    if (!batch_.valid) {
        return;
    }
    bool counts = id >= 1 && batchNumber > 0;
    if (n > batch_.slotCount + 1) {
        batch_.valid = false;  // slots were skipped: look again next time
        return;
    }
    batch_.slotCount = std::max(batch_.slotCount, n);
    if (counts && n >= batch_.slot) {
        batch_.slot = n;
        batch_.batch = batchNumber;
    } else if (!counts && n == batch_.slot) {
        batch_.valid = false;  // the remembered batch was overwritten
    }
}

std::int32_t SendReportFile::ReserveSlot(std::int64_t* wholeSlots) {
    if (!IsOpen()) {
        return 0;
    }
    FlushUpdates();
    std::int64_t n = slots_.FindFree(wholeSlots);
    return n > INT_MAX ? 0 : static_cast<std::int32_t>(n);
}

std::int32_t SendReportFile::ReserveNextSlot() {
    if (IsOpen() && appendedAtEnd_ > 0 && appendedAtEnd_ < INT_MAX) {
        return static_cast<std::int32_t>(appendedAtEnd_ + 1);
    }
    return ReserveSlot();
}

bool SendReportFile::WriteSlot(std::int64_t n) {
    std::uint8_t slot[kSendReportEntrySize];
    EncodeSendReportEntry(current_, slot);
    if (!file_.Write(slots_.SlotOffset(n), slot, sizeof slot)) {
        return false;
    }
    slots_.NoteWritten(n, current_.id >= 1);
    NoteBatchWrite(n, current_.id, current_.batchNumber);
    return true;
}

bool SendReportFile::AppendReport() {
    if (!IsOpen()) {
        return false;
    }
    FlushUpdates();
    // Search and write under one lock: another writer cannot take the slot in between.
    DataFileLock lock(file_);
    // The file's size as the search found it tells whether the slot is a new one at the end.
    std::int64_t wholeSlots = 0;
    std::int32_t n = ReserveSlot(&wholeSlots);
    appendedAtEnd_ = 0;
    if (n < 1) {
        return false;
    }
    current_.id = n;
    if (!WriteSlot(n)) {
        // A full disk may take part of a new slot: cut it off again, so that the journal stays
        // whole slots and the next entry lands where this one should have.
        if (n > wholeSlots) {
            file_.Truncate(slots_.SlotOffset(n));
        }
        return false;
    }
    currentNumber_ = n;
    appendedAtEnd_ = n > wholeSlots ? n : 0;
    return true;
}

std::int32_t SendReportFile::ReadReport(std::int32_t n) {
    if (!IsOpen() || n < 1) {
        return 0;
    }
    FlushUpdates();
    file_.DropCache();  // a new walk sees what other handles wrote
    return NextReportAfter(n - 1);
}

std::int32_t SendReportFile::NextReport() {
    return IsOpen() ? NextReportAfter(currentNumber_) : 0;
}

std::int32_t SendReportFile::NextReportAfter(std::int32_t start) {
    const std::int32_t n = slots_.NextLive(start, &walkCount_, [this](const std::uint8_t* slot) {
        DecodeSendReportEntry(slot, &current_);
        return true;
    });
    if (n != 0)
        currentNumber_ = n;
    return n;
}

bool SendReportFile::UpdateReport() {
    if (!IsOpen()) {
        return false;
    }
    const bool flushed = FlushUpdates();
    // Without a current entry the write goes to slot 1, and as entry 1: an id of 0 would free
    // the slot and lose the entry.
    if (currentNumber_ < 1) {
        current_.id = 1;
        DataFileLock lock(file_);
        return WriteSlot(1) && flushed;
    }
    // The write-back of a slot this handle read or appended as live takes no lock: it looks
    // for no free slot, keeps the slot live under the same id, and lands in one positioned
    // write, which the system never interleaves with another writer's. Another writer's
    // search sees the slot live before and after, so taking the lock would change nothing,
    // and saves two system calls per message of a send run and of every status refresh.
    current_.id = currentNumber_;
    return WriteSlot(currentNumber_) && flushed;
}

bool SendReportFile::UpdateReportSoon() {
    if (!IsOpen()) {
        return false;
    }
    const std::int64_t n = currentNumber_;
    const auto heldCount = static_cast<std::int64_t>(held_.size() / kSendReportEntrySize);
    bool written = true;
    if (n < 1 || (!held_.empty() && n != heldFirst_ + heldCount)) {
        // Not the slot after the held ones: those go first, this one the usual way.
        return UpdateReport();
    }
    if (held_.empty()) {
        heldFirst_ = n;
    }
    // Held back as UpdateReport would write it: live, under its own number.
    current_.id = currentNumber_;
    held_.resize(held_.size() + kSendReportEntrySize);
    EncodeSendReportEntry(current_, held_.data() + held_.size() - kSendReportEntrySize);
    if (held_.size() >= kMostHeld * kSendReportEntrySize ||
        std::chrono::steady_clock::now() - lastWrite_ >= kLongestHold) {
        written = FlushUpdates();
    }
    return written;
}

bool SendReportFile::FlushUpdates() {
    if (held_.empty()) {
        return true;
    }
    // The same one positioned write as UpdateReport's, only longer: every slot in it was read
    // or appended live by this handle and stays so.
    const bool written = file_.Write(slots_.SlotOffset(heldFirst_), held_.data(), held_.size());
    if (written) {
        const auto count = static_cast<std::int64_t>(held_.size() / kSendReportEntrySize);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* slot =
                held_.data() + static_cast<std::size_t>(i) * kSendReportEntrySize;
            slots_.NoteWritten(heldFirst_ + i, true);
            NoteBatchWrite(heldFirst_ + i, GetI32(slot), GetI32(slot + 8));
        }
    }
    held_.clear();
    lastWrite_ = std::chrono::steady_clock::now();
    return written;
}

}  // namespace ondapost::data
