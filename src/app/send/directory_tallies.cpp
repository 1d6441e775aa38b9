#include "app/send/directory_tallies.h"

namespace ondapost::app {
namespace {

constexpr std::chrono::milliseconds kLongestWait{50};
constexpr std::size_t kMostWaiting = 1024;

}  // namespace

void DirectoryTallies::Count(std::int32_t entry, bool accepted) {
    if (directory_ == nullptr)
        return;
    waiting_.push_back({entry, 1, accepted ? 1 : 0});
    if (waiting_.size() >= kMostWaiting ||
        std::chrono::steady_clock::now() - lastWrite_ >= kLongestWait)
        Flush();
}

void DirectoryTallies::Flush() {
    if (waiting_.empty() || directory_ == nullptr)
        return;
    // A failed write loses these counts, as a failed write of one entry did: the journal, not
    // the statistics, is what a run must keep.
    directory_->AddToCounters(std::move(waiting_));
    waiting_.clear();
    lastWrite_ = std::chrono::steady_clock::now();
}

}  // namespace ondapost::app
