/*
 * Keeps a mutex-guarded list of planned web faults and hands out at most one per request. Take
 * picks the matching fault with the lowest kind and counts down its remaining times, and download
 * targets take only HTTP status faults.
 */
#include "gateway-sim/web/web_faults.h"

#include <algorithm>
#include <cctype>

namespace gateway_sim {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsDownload(std::string_view target) {
    return target.starts_with(kDownloadTarget);
}

// A fault matches its own target in any case, every target when it is set to kAnyWebTarget, and
// every target that starts with kDownloadTarget when it is set to that prefix.
bool Matches(const WebFault& fault, std::string_view target) {
    if (fault.target == kAnyWebTarget || SameIgnoringCase(fault.target, target))
        return true;
    // kDownloadTarget stands for every download.
    return fault.target == kDownloadTarget && IsDownload(target);
}

}  // namespace

void WebFaultPlan::Add(const WebFault& fault) {
    // A fault planned for zero times is never stored.
    if (fault.times == 0)
        return;
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void WebFaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<WebFault> WebFaultPlan::Take(std::string_view target) {
    std::lock_guard lock(mutex_);
    WebFault* chosen = nullptr;
    for (WebFault& fault : faults_) {
        if (!Matches(fault, target))
            continue;
        if (IsDownload(target) && fault.kind != WebFaultKind::kHttpStatus)
            continue;
        // The strict < keeps the earliest of equal kinds, so faults of one kind fire in the order
        // they were added.
        if (chosen == nullptr || fault.kind < chosen->kind)
            chosen = &fault;
    }
    if (chosen == nullptr)
        return std::nullopt;
    const WebFault taken = *chosen;
    // A negative times is never decremented or erased, so such a fault fires on every match until
    // Clear; a count that reaches 0 removes its fault.
    if (chosen->times > 0)
        --chosen->times;
    std::erase_if(faults_, [](const WebFault& fault) { return fault.times == 0; });
    return taken;
}

}  // namespace gateway_sim
