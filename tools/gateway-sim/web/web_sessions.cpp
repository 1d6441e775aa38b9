/*
 * Keeps web logins in a map keyed by a random identifier, beside a list that orders the
 * identifiers from least to most recently used. Open evicts from the list's front when the store
 * is full, Find moves a hit to the list's back, and Close removes the identifier from both. Every
 * public method holds the one mutex, and NewIdLocked expects the caller to hold it.
 */
#include "gateway-sim/web/web_sessions.h"

#include <algorithm>

namespace gateway_sim {

// A zero seed is replaced by one from std::random_device, so only a nonzero seed gives a
// repeatable run of identifiers.
WebSessions::WebSessions(uint32_t seed) : random_(seed != 0 ? seed : std::random_device{}()) {}

std::string WebSessions::NewIdLocked() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    // Draws again until the identifier is unused, so a repeated draw never overwrites a live
    // session.
    for (;;) {
        std::string id;
        for (size_t i = 0; i < kSessionIdLength; ++i)
            id.push_back(kAlphabet[pick(random_)]);
        if (!sessions_.contains(id))
            return id;
    }
}

std::string WebSessions::Open(const WebSession& session) {
    std::lock_guard lock(mutex_);
    // Eviction runs before the insert, so the map holds at most kMaxWebSessions afterwards; the
    // empty check ends the loop if the list runs out first.
    while (sessions_.size() >= kMaxWebSessions && !recent_.empty()) {
        sessions_.erase(recent_.front());
        recent_.pop_front();
    }
    std::string id = NewIdLocked();
    sessions_.emplace(id, session);
    recent_.push_back(id);
    return id;
}

std::optional<WebSession> WebSessions::Find(std::string_view id) {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(id);
    if (found == sessions_.end())
        return std::nullopt;
    // Linear search; splicing the node to the back marks it most recently used without copying the
    // string.
    auto position = std::find(recent_.begin(), recent_.end(), id);
    if (position != recent_.end())
        recent_.splice(recent_.end(), recent_, position);
    return found->second;
}

bool WebSessions::Close(std::string_view id) {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(id);
    if (found == sessions_.end())
        return false;
    sessions_.erase(found);
    recent_.remove_if([id](const std::string& entry) { return entry == id; });
    return true;
}

size_t WebSessions::size() {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

}  // namespace gateway_sim
