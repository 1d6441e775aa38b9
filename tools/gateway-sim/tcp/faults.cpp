/*
 * Keeps the pending faults in one list under one mutex, so test threads may add or clear faults
 * while connection threads take them. Take gives a reply at most one fault of each kind and uses
 * up one of that fault's replies.
 */
#include "gateway-sim/tcp/faults.h"

#include <algorithm>

namespace gateway_sim {

void FaultPlan::Add(const Fault& fault) {
    // A count of zero would spoil no reply, so such a fault is never stored.
    if (fault.times == 0)
        return;
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void FaultPlan::Clear(FaultKind kind) {
    std::lock_guard lock(mutex_);
    std::erase_if(faults_, [kind](const Fault& fault) { return fault.kind == kind; });
}

std::vector<Fault> FaultPlan::Take(uint32_t command_id) {
    std::lock_guard lock(mutex_);
    std::vector<Fault> taken;
    for (Fault& fault : faults_) {
        if (fault.command_id != kAnyCommand && fault.command_id != command_id)
            continue;
        // Faults stay in the order they were added, so the first match of a kind is the oldest;
        // later faults of that kind keep their counts for later replies.
        const bool kind_taken = std::any_of(taken.begin(), taken.end(),
                                            [&](const Fault& f) { return f.kind == fault.kind; });
        if (kind_taken)
            continue;
        taken.push_back(fault);
        // kUntilCleared is negative, so it is never counted down and stays until Clear.
        if (fault.times > 0)
            --fault.times;
    }
    // A fault added with times 2 is taken by two matching replies, then dropped here.
    std::erase_if(faults_, [](const Fault& fault) { return fault.times == 0; });
    return taken;
}

}  // namespace gateway_sim
