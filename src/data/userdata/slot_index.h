// Where the next record goes in a file of fixed-size slots.
//
// A free slot (first int32 below 1) is reused before the file grows. Scanning the whole file for
// every new record would make a long send run quadratic, so the first scan's answer is kept
// while the file stays open: every slot before the remembered one is known to be live. The
// remembered slot is checked again before use, so records written meanwhile through another
// handle are never overwritten.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "data/userdata/byte_fields.h"
#include "data/userdata/data_file.h"

namespace ondapost::data {

class SlotIndex {
  public:
    SlotIndex(DataFile& file, std::size_t slotSize) : file_(file), slotSize_(slotSize) {}

    // The number of whole slots in the file; a partial slot at the end does not count.
    std::int64_t SlotCount() const;
    // Byte offset of slot `n` (from 1).
    std::uint64_t SlotOffset(std::int64_t n) const;
    // The first free slot, or the slot after the last one; `wholeSlots` (when given) gets the
    // SlotCount() it was found in.
    std::int64_t FindFree(std::int64_t* wholeSlots = nullptr);
    // Records that slot `n` was written live or freed.
    void NoteWritten(std::int64_t n, bool live);
    // Forgets what was learnt (the file was closed or replaced).
    void Forget() { firstFree_ = 0; }

    // One step of a walk over the live slots (first int32 of 1 or more): from the slot after
    // `start` (slot 1 after INT_MAX), gives each live slot's bytes to `take` until it returns
    // true, and returns that slot's number; 0 at the end of the file. The file's size is asked
    // again only when the walk passes `*known`, the count the caller keeps between steps.
    template <typename Take>
    std::int32_t NextLive(std::int32_t start, std::int64_t* known, Take&& take) {
        std::int32_t n = start;
        while (true) {
            n = n == INT_MAX ? 1 : n + 1;
            if (n > *known)
                *known = SlotCount();
            const std::uint8_t* slot = n <= *known ? file_.View(SlotOffset(n), slotSize_) : nullptr;
            if (slot == nullptr)
                return 0;
            if (userdata::GetI32(slot) >= 1 && take(slot))
                return n;
        }
    }

  private:
    DataFile& file_;
    std::size_t slotSize_;
    std::int64_t firstFree_ = 0;  // 0: unknown
};

}  // namespace ondapost::data
