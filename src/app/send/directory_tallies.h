// The directory statistics of a send run: each message counts for its recipient's entry.
//
// One read and one write of the directory per message would cost as much as the message's
// exchange with a gateway on the same machine; the counts are gathered and written together,
// yet soon: at most 50 ms after the last write, when many are waiting, and at the end of the
// run (or when the object goes, whatever way the run ended). A run whose gateway takes longer
// than that over each message still writes after every message.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "data/userdata/directory.h"

namespace ondapost::app {

class DirectoryTallies {
  public:
    // `directory` may be null (no statistics); it must outlive this object.
    explicit DirectoryTallies(data::DirectoryFile* directory)
        : directory_(directory), lastWrite_(std::chrono::steady_clock::now()) {}
    ~DirectoryTallies() { Flush(); }
    DirectoryTallies(const DirectoryTallies&) = delete;
    DirectoryTallies& operator=(const DirectoryTallies&) = delete;

    // One message sent to `entry`, accepted by the gateway or not.
    void Count(std::int32_t entry, bool accepted);
    // Writes what is waiting.
    void Flush();

  private:
    data::DirectoryFile* directory_;
    std::vector<data::CounterAddition> waiting_;
    std::chrono::steady_clock::time_point lastWrite_;
};

}  // namespace ondapost::app
