/*
 * Keeps a mutex-guarded list of planned faults in the order they were added. The modem and its
 * service consume them one use at a time with Take or TakeDialFault, and tests add and clear them.
 */
#include "gateway-sim/modem/modem_faults.h"

#include <algorithm>

namespace gateway_sim {
namespace {

bool IsDialFault(ModemFaultKind kind) {
    switch (kind) {
        case ModemFaultKind::kBusy:
        case ModemFaultKind::kNoDialtone:
        case ModemFaultKind::kNoCarrier:
        case ModemFaultKind::kNoAnswer:
        case ModemFaultKind::kNeverAnswer:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ModemFaults::Add(const ModemFault& fault) {
    // A fault with zero uses would never apply, so it is not stored. A negative count such as
    // kModemUntilCleared is kept and never runs out.
    if (fault.times == 0)
        return;
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void ModemFaults::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void ModemFaults::Clear(ModemFaultKind kind) {
    std::lock_guard lock(mutex_);
    std::erase_if(faults_, [kind](const ModemFault& fault) { return fault.kind == kind; });
}

bool ModemFaults::Take(ModemFaultKind kind) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(faults_.begin(), faults_.end(),
                              [kind](const ModemFault& fault) { return fault.kind == kind; });
    if (found == faults_.end())
        return false;
    // Only positive counts go down, and the fault is erased when its last use is taken; with times
    // 2 it applies twice.
    if (found->times > 0 && --found->times == 0)
        faults_.erase(found);
    return true;
}

std::optional<ModemFaultKind> ModemFaults::TakeDialFault() {
    std::lock_guard lock(mutex_);
    // The first dialling fault in the list is the oldest one added, whatever faults of other kinds
    // come before it.
    auto found = std::find_if(faults_.begin(), faults_.end(),
                              [](const ModemFault& fault) { return IsDialFault(fault.kind); });
    if (found == faults_.end())
        return std::nullopt;
    const ModemFaultKind kind = found->kind;
    if (found->times > 0 && --found->times == 0)
        faults_.erase(found);
    return kind;
}

}  // namespace gateway_sim
