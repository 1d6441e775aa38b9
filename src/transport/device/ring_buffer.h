// The receive ring buffer of a serial device connection.
//
// The read thread appends what the port delivers; the reading thread takes octets out in
// order. When the buffer is full, new octets are dropped rather than overwriting octets not yet
// read. Not locked itself: the connection guards it with its buffer lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ondapost::transport {

class RingBuffer {
  public:
    // Allocates room for capacity octets; false when the memory cannot be had or capacity is 0.
    bool Allocate(std::size_t capacity);
    // Frees the storage; the buffer holds nothing afterwards.
    void Release();

    bool allocated() const { return storage_ != nullptr; }
    std::size_t capacity() const { return capacity_; }
    std::size_t held() const { return held_; }

    // Stores as many octets as there is free room for; returns how many were stored.
    std::size_t Append(const std::uint8_t* octets, std::size_t count);
    // Takes up to count octets out, oldest first; returns how many were taken.
    std::size_t Take(std::uint8_t* out, std::size_t count);

  private:
    std::unique_ptr<std::uint8_t[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t writeIndex_ = 0;
    std::size_t readIndex_ = 0;
    std::size_t held_ = 0;
};

}  // namespace ondapost::transport
