#include "data/userdata/slot_index.h"

#include "data/userdata/byte_fields.h"
#include "data/userdata/versioned_file.h"

namespace ondapost::data {

std::int64_t SlotIndex::SlotCount() const {
    std::int64_t size = file_.Size();
    if (size < static_cast<std::int64_t>(kFileHeaderSize)) {
        return 0;
    }
    return (size - static_cast<std::int64_t>(kFileHeaderSize)) /
           static_cast<std::int64_t>(slotSize_);
}

std::uint64_t SlotIndex::SlotOffset(std::int64_t n) const {
    return kFileHeaderSize + static_cast<std::uint64_t>(n - 1) * slotSize_;
}

std::int64_t SlotIndex::FindFree(std::int64_t* wholeSlots) {
    std::int64_t count = SlotCount();
    if (wholeSlots != nullptr) {
        *wholeSlots = count;
    }
    std::int64_t n = firstFree_;
    if (n < 1 || n > count + 1) {
        n = 1;  // nothing known, or the file shrank behind our back
    }
    if (n <= count) {
        // The remembered slot was free when we last looked: check it on the disk, not in the
        // cache, then walk on to the first free one.
        file_.DropCache();
        std::int64_t live =
            file_.ScanRecords(SlotOffset(n), slotSize_, count - n + 1,
                              [](const std::uint8_t* id) { return userdata::GetI32(id) >= 1; });
        if (live < 0) {
            // The file changed under the scan; appending after what is there is always safe.
            firstFree_ = 0;
            count = SlotCount();
            if (wholeSlots != nullptr) {
                *wholeSlots = count;
            }
            return count + 1;
        }
        n += live;
    }
    firstFree_ = n;
    return n;
}

void SlotIndex::NoteWritten(std::int64_t n, bool live) {
    if (firstFree_ == 0) {
        return;
    }
    if (live && n == firstFree_) {
        firstFree_ = n + 1;  // every slot before it is live; the next one is checked when needed
    } else if (!live && n < firstFree_) {
        firstFree_ = n;
    }
}

}  // namespace ondapost::data
