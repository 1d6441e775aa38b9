/*
 * A fixed-size circular octet store. Append writes at writeIndex_ and Take reads at readIndex_,
 * each wrapping at capacity, while held_ counts the octets between them so a full buffer and an
 * empty one can be told apart.
 */
#include "transport/device/ring_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ondapost::transport {

bool RingBuffer::Allocate(std::size_t capacity) {
    // Release first, so a new allocation starts empty and a failed one leaves nothing allocated.
    Release();
    if (capacity == 0)
        return false;
    storage_.reset(new (std::nothrow) std::uint8_t[capacity]());
    if (!storage_)
        return false;
    capacity_ = capacity;
    return true;
}

void RingBuffer::Release() {
    storage_.reset();
    capacity_ = writeIndex_ = readIndex_ = held_ = 0;
}

std::size_t RingBuffer::Append(const std::uint8_t* octets, std::size_t count) {
    // Only free room is filled: capacity 8, held 6, count 5 stores 2. Unallocated, capacity 0
    // stores nothing and the modulo is never reached.
    const std::size_t stored = std::min(count, capacity_ - held_);
    std::size_t done = 0;
    while (done < stored) {
        // A run stops at the end of storage; the next run continues from index 0.
        const std::size_t run = std::min(stored - done, capacity_ - writeIndex_);
        std::memcpy(storage_.get() + writeIndex_, octets + done, run);
        writeIndex_ = (writeIndex_ + run) % capacity_;
        done += run;
    }
    held_ += stored;
    return stored;
}

std::size_t RingBuffer::Take(std::uint8_t* out, std::size_t count) {
    const std::size_t taken = std::min(count, held_);
    std::size_t done = 0;
    while (done < taken) {
        const std::size_t run = std::min(taken - done, capacity_ - readIndex_);
        std::memcpy(out + done, storage_.get() + readIndex_, run);
        readIndex_ = (readIndex_ + run) % capacity_;
        done += run;
    }
    held_ -= taken;
    return taken;
}

}  // namespace ondapost::transport
